// The host vertices of one level of a piece: each corner a vertex of its own, or, for an import
// that is to come back as the file, one vertex per file vertex and (u, v), so that an edit moves
// every corner of a file vertex together and the export finds the vertex again.
#ifndef VORNICK_CONVERT_SHAREDCORNERS_H
#define VORNICK_CONVERT_SHAREDCORNERS_H

#include "abc/AbcPiecesRecords.h"

#include <array>
#include <cstdint>
#include <vector>

struct LevelVertices
{
    // Per host vertex, in order of first use (triangle order, then converted corner order).
    std::vector<std::uint16_t> fileVertex;
    std::vector<UVPair> uv;
    // Per triangle, per converted corner: its host vertex.
    std::vector<std::array<int, 3>> corners;
};

// `share`: corners naming the same file vertex with the same (u, v), bit for bit, share one.
LevelVertices PlanLevelVertices(const AbcPiecesLod& lod, bool share);

#endif
