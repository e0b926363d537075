// The floor that an import is held against: the whole file read into memory with one read.
#ifndef VORNICK_BENCH_WHOLEFILE_H
#define VORNICK_BENCH_WHOLEFILE_H

#include <string>
#include <vector>

namespace bench
{

// The floor: the whole file read into memory with one read. `bytes` is sized to the file; kept
// from one call to the next, its pages are already there, so only the read itself is timed.
// Throws when the file cannot be read in full.
void ReadWholeFile(const std::string& path, std::vector<char>& bytes);

} // namespace bench

#endif
