/*
 * Gives each converted corner a host vertex number, counting up from 0 in order of first use, and
 * keeps the file vertex and uv behind each number.
 */
#include "convert/SharedCorners.h"

#include "convert/ConvertedSpace.h"

#include <bit>
#include <unordered_map>

LevelVertices PlanLevelVertices(const AbcPiecesLod& lod, bool share)
{
    LevelVertices out;
    out.corners.reserve(lod.triangles.size());
    std::unordered_map<std::uint64_t, std::vector<int>> byVertex;
    for (const AbcPiecesTriangle& triangle : lod.triangles)
    {
        const std::array<std::uint16_t, 3> vertices = ConvertedCorners(triangle.vertexIndex);
        std::array<int, 3>& corners = out.corners.emplace_back();
        for (int corner = 0; corner < 3; ++corner)
        {
            const std::uint16_t v = vertices[static_cast<std::size_t>(corner)];
            // The uvs lie in the file's corner order, so the converted corner is mapped back to
            // its source to stay with its vertex.
            const UVPair& uv = triangle.uv[ConvertedCornerSource(corner)];
            int found = -1;
            std::vector<int>* same = nullptr;
            if (share)
            {
                same = &byVertex[v];
                // Comparing bits keeps 0.0 and -0.0 apart and lets a NaN match itself, which ==
                // would not do.
                for (const int h : *same)
                    if (std::bit_cast<std::uint32_t>(out.uv[static_cast<std::size_t>(h)].u) ==
                            std::bit_cast<std::uint32_t>(uv.u) &&
                        std::bit_cast<std::uint32_t>(out.uv[static_cast<std::size_t>(h)].v) ==
                            std::bit_cast<std::uint32_t>(uv.v))
                        found = h;
            }
            if (found < 0)
            {
                // The size before the push is the new number, so fileVertex and uv must grow
                // together.
                found = static_cast<int>(out.fileVertex.size());
                out.fileVertex.push_back(v);
                out.uv.push_back(uv);
                if (same)
                    same->push_back(found);
            }
            corners[static_cast<std::size_t>(corner)] = found;
        }
    }
    return out;
}
