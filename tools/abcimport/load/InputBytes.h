// The one read of an input: the whole file into memory, so that everything after it works on
// bytes and the file is opened once per run.
#ifndef VORNICK_TOOLS_ABCIMPORT_LOAD_INPUTBYTES_H
#define VORNICK_TOOLS_ABCIMPORT_LOAD_INPUTBYTES_H

#include <string>
#include <vector>

struct InputBytes
{
    std::vector<unsigned char> bytes;
    // Empty when read; otherwise the words the plug-in would show for the file it cannot read.
    std::string problem;
    std::string reason; // the same without the path, in the system's words
};

// Memory that runs out for the bytes throws std::bad_alloc.
InputBytes ReadInputBytes(const std::string& path);

#endif
