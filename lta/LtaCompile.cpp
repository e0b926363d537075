/*
 * Works out what a model read from text leaves to be derived: child model 0, the weights' offsets
 * and the Header's counts. Compile drives the rest: it builds CBindInverses, which calls
 * InvertMatrix once per node, asks it for the offset of each weight, and calls CountHeader near
 * the end. The nodes' matrices and the vertices' positions and biases must be final by then, as
 * nothing here follows a later change to them.
 */
#include "lta/LtaCompile.h"

#include "abc/AbcMessageText.h"
#include "lta/LtaModelBuilder.h"

#include <cmath>
#include <set>
#include <string_view>

// Inverts by cofactors: inv is filled with the transposed cofactors of m, and each is divided by
// the determinant. For a diagonal of 2, 4, 5, 1, inv[0] is 4 * 5 * 1 = 20, the determinant is 2 *
// 20 = 40 and out[0] is 0.5. The work is done in a local array and out is written last, so both
// arguments may be the same array, and out is untouched on failure.
bool InvertMatrix(const double m[16], double out[16])
{
    double inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
             m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
             m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
             m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
              m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
             m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
             m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
             m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
              m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
             m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
              m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
              m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
             m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // The first row of m times the first column of inv, which expands the determinant along that
    // row.
    const double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Zero is tested exactly, with no tolerance: a nearly singular matrix passes, and Offset turns
    // away results that are not finite.
    if (det == 0 || !std::isfinite(det))
        return false;
    for (int i = 0; i < 16; ++i)
        out[i] = inv[i] / det;
    return true;
}

CBindInverses::CBindInverses(const abc::Array<AbcPiecesNode>& nodes)
    : m_inverses(nodes.size() * 16), m_invertible(nodes.size())
{
    for (std::size_t n = 0; n < nodes.size(); ++n)
    {
        double bind[16];
        for (int i = 0; i < 16; ++i)
            bind[i] = nodes[n].bind[i];
        // A matrix without an inverse leaves its 16 numbers at zero, so the flag is what tells
        // Offset not to use them.
        m_invertible[n] = InvertMatrix(bind, &m_inverses[n * 16]);
    }
}

std::optional<Vec3> CBindInverses::Offset(std::uint32_t node, const Vec3& position,
                                          float bias) const
{
    if (node >= m_invertible.size() || !m_invertible[node])
        return std::nullopt;
    const double* inv = &m_inverses[std::size_t{node} * 16];
    const double p[3] = {position.x, position.y, position.z};
    float out[3];
    for (int r = 0; r < 3; ++r)
    {
        // The position counts as (x, y, z, 1), so the fourth column adds the translation, and the
        // bias then scales the whole sum. If the bind matrix only moves by 10 along x, inv[3] is
        // -10, and x = 12 with a bias of 0.5 gives (12 - 10) * 0.5 = 1. The inverse's bottom row
        // is not used.
        const double v =
            inv[4 * r] * p[0] + inv[4 * r + 1] * p[1] + inv[4 * r + 2] * p[2] + inv[4 * r + 3];
        out[r] = static_cast<float>(v * static_cast<double>(bias));
        // Tested after the narrowing, so that 1e39, finite as a double but too large for a float,
        // is refused too.
        if (!std::isfinite(out[r]))
            return std::nullopt;
    }
    return Vec3{out[0], out[1], out[2]};
}

void CountHeader(const CAbcPiecesModel& model, AbcPiecesHeader& h)
{
    std::uint64_t triangles = 0, vertices = 0, weights = 0, keys = 0;
    for (const AbcPiecesPiece& piece : model.m_pieces)
        for (const AbcPiecesLod& lod : piece.lods)
        {
            triangles += lod.triangles.size();
            vertices += lod.vertices.size();
            for (const AbcPiecesVertex& vertex : lod.vertices)
                weights += vertex.weightCount;
        }
    // Equal texts count once, whatever they name: nodes "root" and "hand" with an animation "hand"
    // make 2 strings of 8 bytes in total. The set holds views and not copies, so the strings must
    // stay as they are until the lengths are summed.
    std::set<std::string_view> strings;
    for (const AbcPiecesNode& node : model.m_nodes)
        strings.insert(node.name.text.Bytes());
    for (const AbcPiecesAnimation& animation : model.m_animations)
    {
        // Keys are counted per animation and not per node: animations of 10 and 20 keys make 30,
        // however many nodes they drive.
        keys += animation.keys.size();
        strings.insert(animation.name.text.Bytes());
        for (const AbcPiecesKey& key : animation.keys)
            if (key.command.length != 0)
                strings.insert(key.command.text.Bytes());
    }
    // Entry 0 is the model itself and adds no name.
    for (std::size_t c = 1; c < model.m_childModels.size(); ++c)
        strings.insert(model.m_childModels[c].fileName.text.Bytes());
    if (h.command.length != 0)
        strings.insert(h.command.text.Bytes());
    std::uint64_t lengths = 0;
    for (const std::string_view text : strings)
        lengths += text.size();
    h.keyFrameCount = static_cast<std::uint32_t>(keys);
    h.animationCount = static_cast<std::uint32_t>(model.m_animations.size());
    h.nodeCount = static_cast<std::uint32_t>(model.m_nodes.size());
    h.pieceCount = static_cast<std::uint32_t>(model.m_pieces.size());
    h.childModelCount = static_cast<std::uint32_t>(model.m_childModels.size());
    h.triangleCount = static_cast<std::uint32_t>(triangles);
    h.vertexCount = static_cast<std::uint32_t>(vertices);
    h.weightCount = static_cast<std::uint32_t>(weights);
    h.socketCount = static_cast<std::uint32_t>(model.m_sockets.size());
    h.weightSetCount = static_cast<std::uint32_t>(model.m_weightSets.size());
    h.stringCount = static_cast<std::uint32_t>(strings.size());
    h.stringLengths = static_cast<std::uint32_t>(lengths);
}

void CLtaModelBuilder::Compile()
{
    CAbcPiecesModel& model = *m_model;
    model.m_header.version = 12;
    model.m_header.reserved = {};
    const std::size_t nodes = model.m_nodes.size();
    // The model itself is child model 0, with identity relations for every node.
    model.m_childModels.resize(1);
    model.m_childModels[0].id = 0;
    model.m_childModels[0].transforms.resize(nodes);
    for (AbcTransform& relation : model.m_childModels[0].transforms)
        relation = {{0, 0, 0}, {0, 0, 0, 1}};
    if (model.m_animBindings.empty())
        model.m_animBindings.resize(1);
    // A weight on a node whose matrix has no inverse has no offset, and the text no model.
    const CBindInverses inverses(model.m_nodes);
    for (AbcPiecesPiece& piece : model.m_pieces)
        for (AbcPiecesLod& lod : piece.lods)
            for (AbcPiecesVertex& vertex : lod.vertices)
                for (std::uint16_t w = 0; w < vertex.weightCount; ++w)
                {
                    AbcPiecesWeight& weight = vertex.weights[w];
                    const std::optional<Vec3> offset =
                        inverses.Offset(weight.node, vertex.position, weight.bias);
                    // What was done up to here stays in the model: the weights before this one
                    // have their offsets, while the Header's counts are not taken yet.
                    if (!offset)
                        throw CLtaFileError(
                            LtaErrorKind::Malformed, m_nodeLines[weight.node], "transform",
                            Quoted(model.m_nodes[weight.node].name.text.Bytes()) +
                                " has a matrix that gives a vertex of the piece " +
                                Quoted(piece.name.text.Bytes()) + " no finite weight offset",
                            0);
                    weight.offset = *offset;
                }
    // Comes after child model 0 is in place, so that it is counted.
    CountHeader(model, model.m_header);
    model.m_piecesWeightCount = model.m_header.weightCount;
}
