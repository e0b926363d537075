// The Pieces section of the later versions: pieces, each with its levels of detail, each level
// with its triangles and then its vertices.
#include "abc/AbcCountedRecords.h"
#include "abc/AbcPiecesModel.h"
#include "abc/AbcRecordReader.h"

namespace
{

// The least a record takes in the file.
constexpr std::uint64_t kPiecesTriangleBytes = 30;
// Two floats of texture coordinates and a u16 index; three corners make the 30 bytes of a
// triangle.
constexpr std::uint64_t kCornerBytes = 10;
// Weight count and link take 4 bytes, one weight 20, position and normal 24. Each further weight
// adds 20, so six weights make 148.
constexpr std::uint64_t kMinPiecesVertexBytes = 48; // one weight
// The triangle count and the vertex count, 4 bytes each.
constexpr std::uint64_t kLodCountsBytes = 8;

// Texture index, specular power and scale, the level-of-detail weight from version 10 on, the
// unknown u16 and the name's length.
std::uint64_t FixedPieceBytes(std::uint32_t version)
{
    return version >= 10 ? 18 : 14;
}

} // namespace

void CAbcPiecesModel::ReadPieces(CAbcCursor& f)
{
    BeginSection(f, kPieces, kRequired);
    f.SetRecord("counts");
    m_piecesWeightCount = f.U32();
    // Every piece holds the Header's number of levels, each at least its two counts.
    const std::uint64_t pieceBytes =
        FixedPieceBytes(m_header.version) + kLodCountsBytes * m_header.lodCount;
    // Each piece is told the least number of bytes the pieces after it still need. With 3 pieces
    // of 2 levels in version 12, pieceBytes is 18 + 16 = 34, so piece 0 gets 68 and the last gets
    // 0. This relies on m_pieces having its full size before the first record is read.
    ReadAnnouncedRecords(f, "counts", m_header.pieceCount,
                         {.what = "pieces", .leastBytes = pieceBytes, .record = "piece"}, m_pieces,
                         [&](AbcPiecesPiece& piece, std::uint64_t i)
                         { ReadPiece(f, piece, (m_pieces.size() - 1 - i) * pieceBytes); });
    EndSection(f, kPieces);
}

void CAbcPiecesModel::ReadPiece(CAbcCursor& f, AbcPiecesPiece& piece, std::uint64_t promised)
{
    piece.textureIndex = f.U16();
    piece.specularPower = f.F32();
    piece.specularScale = f.F32();
    // Older files do not store this field, and lodWeight keeps its default of 1.
    if (m_header.version >= 10)
        piece.lodWeight = f.F32();
    piece.unknown = f.U16();
    ReadString(f, piece.name);
    piece.lods.resize(m_header.lodCount);
    for (std::uint32_t l = 0; l < m_header.lodCount; ++l)
    {
        f.SetPart("level of detail", l);
        // The later levels of this piece are added to what the later pieces need: with 3 levels,
        // level 0 reserves 16 bytes more and level 2 none.
        ReadLod(f, piece.lods[l], promised + (m_header.lodCount - 1 - l) * kLodCountsBytes);
    }
}

// Triangles precede the vertices they index, so their corners can be checked only once the vertex
// count is known. The extra 4 in the triangles' promise is that count, which still has to follow
// them.
void CAbcPiecesModel::ReadLod(CAbcCursor& f, AbcPiecesLod& lod, std::uint64_t promised)
{
    const std::uint32_t triangles = f.U32();
    const std::uint64_t trianglesOffset = f.Position();
    ReadCountedRecords(
        f, triangles,
        {.what = "triangles", .leastBytes = kPiecesTriangleBytes, .promised = promised + 4},
        lod.triangles,
        [&](AbcPiecesTriangle& triangle)
        {
            for (int corner = 0; corner < 3; ++corner)
            {
                ReadUV(f, triangle.uv[corner]);
                triangle.vertexIndex[corner] = f.U16();
            }
        });

    const std::uint32_t vertices = f.U32();
    ReadCountedRecords(
        f, vertices,
        {.what = "vertices", .leastBytes = kMinPiecesVertexBytes, .promised = promised},
        lod.vertices,
        [&](AbcPiecesVertex& vertex, std::uint64_t v)
        { ReadVertex(f, vertex, static_cast<std::uint32_t>(v)); });

    for (std::uint32_t t = 0; t < triangles; ++t)
    {
        for (int corner = 0; corner < 3; ++corner)
        {
            const std::uint16_t index = lod.triangles[t].vertexIndex[corner];
            if (index < vertices)
                continue;
            // The cursor is past the triangles by now, so the place is worked out from their
            // start. The 8 skips the corner's texture coordinates: corner 1 of triangle 2 has its
            // index at 60 + 10 + 8 = 78 bytes in.
            const std::uint64_t offset =
                trianglesOffset + t * kPiecesTriangleBytes + corner * kCornerBytes + 8;
            f.FailAt(offset, "corner " + std::to_string(corner) + " of triangle " +
                                 std::to_string(t) + " names vertex " + std::to_string(index) +
                                 " at offset " + std::to_string(offset) +
                                 ", but the level has only " + std::to_string(vertices) +
                                 " vertices");
        }
    }
}

void CAbcPiecesModel::ReadVertex(CAbcCursor& f, AbcPiecesVertex& vertex, std::uint32_t index)
{
    const std::uint64_t start = f.Position();
    // The range check that follows also keeps the loop below inside the fixed weights array. Slots
    // past weightCount keep their defaults.
    vertex.weightCount = f.U16();
    // Every vertex follows at least one node, and the engine blends at most six.
    if (vertex.weightCount == 0 || vertex.weightCount > AbcPiecesVertex::kMaxWeights)
        f.FailAt(start, "vertex " + std::to_string(index) + " at offset " + std::to_string(start) +
                            " has " + std::to_string(vertex.weightCount) +
                            " weights; a vertex has 1 to " +
                            std::to_string(AbcPiecesVertex::kMaxWeights));
    vertex.lodLink = f.U16();
    for (std::uint16_t w = 0; w < vertex.weightCount; ++w)
    {
        AbcPiecesWeight& weight = vertex.weights[w];
        const std::uint64_t nodeOffset = f.Position();
        weight.node = f.U32();
        // Checked against the Header's node count, since Load reads Pieces before Nodes and
        // m_nodes is still empty here.
        RequireNode(f, weight.node, nodeOffset);
        ReadVector(f, weight.offset);
        weight.bias = f.F32();
    }
    ReadVector(f, vertex.position);
    ReadVector(f, vertex.normal);
}
