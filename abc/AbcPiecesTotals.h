// The totals a file of pieces states in its Header, computed from the records.
#ifndef VORNICK_ABC_ABCPIECESTOTALS_H
#define VORNICK_ABC_ABCPIECESTOTALS_H

#include <cstdint>

class CAbcPiecesModel;

struct AbcPiecesTotals
{
    std::uint64_t keyFrames = 0; // over all animations
    std::uint64_t triangles = 0; // over all pieces and levels
    std::uint64_t vertices = 0;  // likewise
    std::uint64_t weights = 0;   // likewise
    std::uint64_t strings = 0;   // distinct texts of the string table, and their bytes
    std::uint64_t stringBytes = 0;
};

// The string table holds each distinct text once: node names, animation names, the keys'
// commands that are not empty, the file names of the child models besides the model itself and
// the Header's command when it is not empty.
AbcPiecesTotals ComputePiecesTotals(const CAbcPiecesModel& model);

#endif
