// A pass over a file the export library wrote: its text read whole, changed, and written back.
#ifndef VORNICK_TOOLS_ABCIMPORT_EXPORT_FILEREWRITE_H
#define VORNICK_TOOLS_ABCIMPORT_EXPORT_FILEREWRITE_H

#include <functional>
#include <string>

// `edit` changes the text in place and returns false when it cannot; the file is written again
// only when it returns true. False when the file cannot be read, edited or written.
bool RewriteFile(const std::string& path, const std::function<bool(std::string&)>& edit);

#endif
