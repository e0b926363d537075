// The rest-pose bake: node-relative vertex positions become model-space positions, posed by
// keyframe 0 of the first animation. Every stored value is formed in double and rounded once.
#include "abc/AbcModel.h"
#include "convert/NodeMatrix.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

// Every vertex's number, grouped by node index and ascending within a group: the vertices of
// index n are order[starts[n]] up to order[starts[n + 1]].
struct VerticesByIndex
{
    std::array<std::uint32_t, 257> starts{};
    abc::Array<std::uint32_t> order;
};

VerticesByIndex GroupVerticesByIndex(const CAbcModel& model)
{
    VerticesByIndex groups;
    for (std::uint32_t i = 0; i < model.m_vertexCount; ++i)
        ++groups.starts[model.m_vertices[i].nodeIndex + 1u];
    for (std::size_t n = 1; n < groups.starts.size(); ++n)
        groups.starts[n] += groups.starts[n - 1];
    std::array<std::uint32_t, 256> next;
    std::copy(groups.starts.begin(), groups.starts.end() - 1, next.begin());
    groups.order.resize(model.m_vertexCount);
    for (std::uint32_t i = 0; i < model.m_vertexCount; ++i)
        groups.order[next[model.m_vertices[i].nodeIndex]++] = i;
    return groups;
}

struct NormalSum
{
    double x = 0, y = 0, z = 0;
};

// What the bake carries for each vertex besides its position: the normal, turned in double until
// the walk ends, and whether a vertex frame placed the vertex.
struct BakeState
{
    VerticesByIndex vertices;
    abc::Array<NormalSum> normals;
    abc::Array<std::uint8_t> placed;
};

// The Geometry section holds placeholder bytes for the vertices a vertex-animated node names; frame
// 0 gives their true place. An index past the vertices names none.
void PlaceNamedVertices(CAbcModel& model, const AbcNode& node, const AbcNodeTrack& track,
                        abc::Array<std::uint8_t>& placed)
{
    if (node.wordCount != 0 && track.frames.size() >= node.wordCount)
    {
        for (std::uint32_t j = 0; j < node.wordCount; ++j)
        {
            const std::uint16_t index = node.words[j];
            if (index >= model.m_vertexCount || placed[index])
                continue;
            placed[index] = 1;
            const AbcFramePosition& frame = track.frames[j];
            Vec3& p = model.m_vertices[index].position;
            p.x = static_cast<float>(frame.x * static_cast<double>(track.vertexScale.x) +
                                     track.vertexOffset.x);
            p.y = static_cast<float>(frame.y * static_cast<double>(track.vertexScale.y) +
                                     track.vertexOffset.y);
            p.z = static_cast<float>(frame.z * static_cast<double>(track.vertexScale.z) +
                                     track.vertexOffset.z);
        }
    }
    for (std::uint32_t i = 0; i < node.childCount; ++i)
        PlaceNamedVertices(model, node.children[i], track.children[i], placed);
}

void TurnNormal(NormalSum& n, const Matrix4& m)
{
    const NormalSum in = n;
    n.x = m(0, 0) * in.x + m(0, 1) * in.y + m(0, 2) * in.z;
    n.y = m(1, 0) * in.x + m(1, 1) * in.y + m(1, 2) * in.z;
    n.z = m(2, 0) * in.x + m(2, 1) * in.y + m(2, 2) * in.z;
}

// The second pass. Each node walks only the vertices of its own index, in ascending order, so a
// node that owns none costs nothing and every vertex still moves in the same order.
void MoveSubtreeVertices(CAbcModel& model, const AbcNode& node, BakeState& state)
{
    const Matrix4& matrix = model.m_nodeMatrices[static_cast<std::uint32_t>(model.m_matrixIndex)];
    const AbcNodeTrack& track = *node.track;
    const VerticesByIndex& groups = state.vertices;
    // A node index past the byte of a vertex's index names no vertex.
    const std::uint32_t first = node.index < 256 ? groups.starts[node.index] : 0;
    const std::uint32_t last = node.index < 256 ? groups.starts[node.index + 1u] : 0;
    for (std::uint32_t g = first; g < last; ++g)
    {
        const std::uint32_t i = groups.order[g];
        AbcVertex& vertex = model.m_vertices[i];
        TurnNormal(state.normals[i], matrix);
        Vec3 d;
        CAbcModel::TransformPoint(d, matrix, vertex.position);
        // A frame's position is already decompressed; the scale and offset are not applied twice.
        if (state.placed[i])
        {
            vertex.position = d;
            continue;
        }
        vertex.position.x = static_cast<float>(static_cast<double>(d.x) * track.vertexScale.x +
                                               track.vertexOffset.x);
        vertex.position.y = static_cast<float>(static_cast<double>(d.y) * track.vertexScale.y +
                                               track.vertexOffset.y);
        vertex.position.z = static_cast<float>(static_cast<double>(d.z) * track.vertexScale.z +
                                               track.vertexOffset.z);
    }
    ++model.m_matrixIndex;
    for (const AbcNode& child : node.children)
        MoveSubtreeVertices(model, child, state);
}

BakeState StartBake(const CAbcModel& model)
{
    BakeState state{GroupVerticesByIndex(model), {}, {}};
    state.normals.resize(model.m_vertexCount);
    for (std::uint32_t i = 0; i < model.m_vertexCount; ++i)
    {
        const std::int8_t* n = model.m_vertices[i].normal;
        state.normals[i] = {n[0] / 128.0, n[1] / 128.0, n[2] / 128.0};
    }
    return state;
}

// The normals are rounded once, after every matrix that moved their vertex.
void KeepNormals(CAbcModel& model, const BakeState& state)
{
    model.m_bakedNormals.resize(model.m_vertexCount);
    for (std::uint32_t i = 0; i < model.m_vertexCount; ++i)
    {
        const NormalSum& n = state.normals[i];
        model.m_bakedNormals[i] = {static_cast<float>(n.x), static_cast<float>(n.y),
                                   static_cast<float>(n.z)};
    }
}

} // namespace

void CAbcModel::BakeRestPose(const AbcNodeTrack& rootTrack, Matrix4* matrices)
{
    ComputeNodeMatrices(m_rootNode, rootTrack, Matrix4::Identity(), matrices);
    BakeState state = StartBake(*this);
    state.placed = PlaceFrameVertices(rootTrack);
    m_matrixIndex = 0;
    MoveSubtreeVertices(*this, m_rootNode, state);
    KeepNormals(*this, state);
}

abc::Array<std::uint8_t> CAbcModel::PlaceFrameVertices(const AbcNodeTrack& rootTrack)
{
    abc::Array<std::uint8_t> placed(m_vertexCount);
    PlaceNamedVertices(*this, m_rootNode, rootTrack, placed);
    return placed;
}

Matrix4* CAbcModel::ComputeNodeMatrices(const AbcNode& node, const AbcNodeTrack& track,
                                        Matrix4 parent, Matrix4* cursor)
{
    const AbcTransform& first = track.transforms[0];
    const Quaternion& second =
        track.transforms.size() > 1 ? track.transforms[1].rotation : first.rotation;
    const Quaternion q = BlendAtKeyFrameZero(first.rotation, second);
    MultiplyMatrix(*cursor, parent, NodeLocalMatrix(q, first.position));
    const Matrix4 model = *cursor;
    ++cursor;
    for (std::uint32_t i = 0; i < node.childCount; ++i)
        cursor = ComputeNodeMatrices(node.children[i], track.children[i], model, cursor);
    return cursor;
}

void CAbcModel::TransformPoint(Vec3& out, const Matrix4& m, const Vec3& in)
{
    const double x = in.x, y = in.y, z = in.z;
    out.x = static_cast<float>(m(0, 0) * x + m(0, 1) * y + m(0, 2) * z + m(0, 3));
    out.y = static_cast<float>(m(1, 0) * x + m(1, 1) * y + m(1, 2) * z + m(1, 3));
    out.z = static_cast<float>(m(2, 0) * x + m(2, 1) * y + m(2, 2) * z + m(2, 3));
}

void CAbcModel::TransformNodeVertices(const AbcNode& node)
{
    BakeState state = StartBake(*this);
    state.placed.resize(m_vertexCount);
    MoveSubtreeVertices(*this, node, state);
}
