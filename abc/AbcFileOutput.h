// Puts a written file's bytes on disk.
#ifndef VORNICK_ABC_ABCFILEOUTPUT_H
#define VORNICK_ABC_ABCFILEOUTPUT_H

#include <cstdint>
#include <string>
#include <vector>

// Writes `bytes` to `path`, replacing what was there only once every byte is written; raises
// CAbcWriteError (CannotWrite) naming the path and the system's reason.
void WriteBytesToFile(const std::vector<std::uint8_t>& bytes, const std::string& path);

#endif
