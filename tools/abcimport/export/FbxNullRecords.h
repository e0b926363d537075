// The export library's binary FBX writer leaves out the null records that close every list of
// nested records and the list of top-level records: it writes the 25 zero bytes through a string
// made of them, which is empty. Readers (the library's own, Blender's, the FBX SDK) find the end of
// a list by that record, so they refuse such a file. This puts them back.
#ifndef VORNICK_TOOLS_ABCIMPORT_EXPORT_FBXNULLRECORDS_H
#define VORNICK_TOOLS_ABCIMPORT_EXPORT_FBXNULLRECORDS_H

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The file with a null record after each non-empty list of nested records and after the top-level
// records, every end offset moved to match, and the footer written again for its new place; the
// file as it was when it already has them. Empty when the bytes are no binary FBX of 64-bit
// offsets (version 7500 or later) whose records fit each other.
std::optional<std::vector<std::uint8_t>> WithFbxNullRecords(std::span<const std::uint8_t> file);

#endif
