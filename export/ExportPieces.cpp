/*
 * Builds one piece of the file from a host mesh. ExportPiece checks the triangles and influences,
 * joins host vertices that share a carried index, position and influences into groups, puts the
 * groups in file order, and writes a vertex for each group and then the triangles. InfluencesOf
 * supplies up to four weighted joints per vertex, and WeightOf turns each into an offset in its
 * node's space. The refusals all come before the piece is touched, so a refused mesh adds nothing
 * to it.
 */
#include "export/ExportPieces.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <tuple>

namespace
{

constexpr std::size_t kMaxPieceVertices = 65535;
constexpr std::uint16_t kUnusedLodLink = 0xCDCD;
constexpr std::size_t kUnused = std::numeric_limits<std::size_t>::max();

bool Refuse(ExportOutcome& outcome, ExportStatus status, std::string problem)
{
    outcome.status = status;
    outcome.problem = std::move(problem);
    return false;
}

// Vertices that the file held as one: the same index, position and influences.
using GroupKey = std::tuple<unsigned int, std::array<std::uint32_t, 3>, std::vector<Influence>>;

struct Group
{
    std::size_t lowest = kUnused; // the lowest host vertex in it
    // The corner that first uses the group, counted as 3 * triangle + corner: corner 1 of triangle
    // 2 is 7.
    std::size_t firstUse = kUnused;
    std::size_t firstNormal = 0;
    // The carried index, or 0 for none.
    unsigned int extra = 0;
    bool keepsIndex = false;
};

// Comparing bit patterns gives the map a strict order for any float, NaN included, and joins only
// positions that are exactly equal; 0 and -0 stay apart.
std::array<std::uint32_t, 3> Bits(const std::array<float, 3>& p)
{
    return {std::bit_cast<std::uint32_t>(p[0]), std::bit_cast<std::uint32_t>(p[1]),
            std::bit_cast<std::uint32_t>(p[2])};
}

// Has to come first, because the later steps index vertices and normals by these numbers without a
// check.
bool CheckTriangles(const SnapshotMesh& mesh, ExportOutcome& outcome)
{
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
        for (std::size_t c = 0; c < 3; ++c)
        {
            const SnapshotTriangle& triangle = mesh.triangles[t];
            if (triangle.vertices[c] >= mesh.vertices.size())
                return Refuse(outcome, ExportStatus::BrokenTriangle,
                              "triangle " + std::to_string(t) + " of mesh \"" + mesh.name +
                                  "\" names vertex " + std::to_string(triangle.vertices[c]) +
                                  " of " + std::to_string(mesh.vertices.size()));
            if (triangle.normals[c] >= mesh.normals.size())
                return Refuse(outcome, ExportStatus::BrokenTriangle,
                              "triangle " + std::to_string(t) + " of mesh \"" + mesh.name +
                                  "\" names normal " + std::to_string(triangle.normals[c]) +
                                  " of " + std::to_string(mesh.normals.size()));
        }
    return true;
}

// The offset is the point in the node's space, already multiplied by the bias. `p` and
// `inverseBind` must be in the same space, here the file's mirrored one.
AbcPiecesWeight WeightOf(int node, double bias, const std::array<double, 3>& p,
                         const RigidTransform& inverseBind)
{
    AbcPiecesWeight weight;
    weight.node = static_cast<std::uint32_t>(node);
    weight.bias = static_cast<float>(bias);
    const Rotation3& r = inverseBind.r;
    const std::array<double, 3>& t = inverseBind.t;
    weight.offset = {
        static_cast<float>(bias * (r[0][0] * p[0] + r[0][1] * p[1] + r[0][2] * p[2] + t[0])),
        static_cast<float>(bias * (r[1][0] * p[0] + r[1][1] * p[1] + r[1][2] * p[2] + t[1])),
        static_cast<float>(bias * (r[2][0] * p[0] + r[2][1] * p[1] + r[2][2] * p[2] + t[2]))};
    return weight;
}

} // namespace

std::vector<Influence> InfluencesOf(const SnapshotVertex& vertex)
{
    if (vertex.bone < 0)
        return {Influence{}};
    const std::array<int, 4> bones = {vertex.bone, vertex.moreBones[0], vertex.moreBones[1],
                                      vertex.moreBones[2]};
    const int stored = vertex.weights[0] + vertex.weights[1] + vertex.weights[2];
    // Without this case a vertex with a bone but no stored weights would stop at its first slot
    // and lose the bone; it belongs wholly to that bone instead.
    if (vertex.weights[0] == 0 && vertex.weights[1] == 0 && vertex.weights[2] == 0)
        return {Influence{vertex.bone, 100}};
    // Only three weights are stored, in percent, and the fourth is what remains of 100: 50, 30 and
    // 10 leave 10 for the last bone.
    const std::array<int, 4> weights = {vertex.weights[0], vertex.weights[1], vertex.weights[2],
                                        100 - stored};
    std::vector<Influence> out;
    for (std::size_t i = 0; i < 4; ++i)
    {
        // The first slot without a weight or a bone ends the list, so 60, 40, 0 gives two
        // influences.
        if (weights[i] <= 0 || bones[i] < 0)
            break;
        out.push_back({bones[i], weights[i]});
    }
    if (out.empty())
        out.push_back(Influence{});
    return out;
}

bool ExportPiece(const SnapshotMesh& mesh, std::size_t joints, const PieceSpace& space,
                 AbcPiecesPiece& piece, ExportOutcome& outcome)
{
    if (!CheckTriangles(mesh, outcome))
        return false;
    std::vector<std::vector<Influence>> influences(mesh.vertices.size());
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v)
    {
        influences[v] =
            space.jointsRead ? InfluencesOf(mesh.vertices[v]) : std::vector<Influence>{{}};
        // A bone of -1 means unbound and is accepted, while anything below it is refused. This
        // check is also what allows `nodeOfJoint` to be indexed by joint further down.
        for (const Influence& influence : influences[v])
            if (influence.joint >= static_cast<int>(joints) ||
                (influence.joint < 0 && mesh.vertices[v].bone < -1))
                return Refuse(outcome, ExportStatus::NoSuchJoint,
                              "vertex " + std::to_string(v) + " of mesh \"" + mesh.name +
                                  "\" is bound to joint " +
                                  std::to_string(influence.joint < 0 ? mesh.vertices[v].bone
                                                                     : influence.joint) +
                                  ", and the model has " + std::to_string(joints));
    }

    // Where each host vertex is first used, in triangle order and then corner order.
    std::vector<std::size_t> firstUse(mesh.vertices.size(), kUnused),
        firstNormal(mesh.vertices.size(), 0);
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
        for (std::size_t c = 0; c < 3; ++c)
        {
            const std::size_t v = mesh.triangles[t].vertices[c];
            if (firstUse[v] == kUnused)
            {
                firstUse[v] = 3 * t + c;
                firstNormal[v] = mesh.triangles[t].normals[c];
            }
        }

    std::vector<Group> groups;
    std::vector<std::size_t> groupOf(mesh.vertices.size(), kUnused);
    std::map<GroupKey, std::size_t> carried;
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v)
    {
        if (firstUse[v] == kUnused)
            continue; // a vertex no triangle uses is not written
        const unsigned int extra = mesh.vertices[v].extra;
        std::size_t g = groups.size();
        // Index 0 means none was carried, so such a vertex always gets a group of its own. For the
        // others try_emplace returns the group already made for the same key, or records g as a
        // new one.
        if (extra > 0)
        {
            const auto [place, added] =
                carried.try_emplace({extra, Bits(mesh.vertices[v].position), influences[v]}, g);
            g = place->second;
        }
        if (g == groups.size())
            groups.push_back({v, firstUse[v], firstNormal[v], extra, false});
        else if (firstUse[v] < groups[g].firstUse)
        {
            groups[g].firstUse = firstUse[v];
            groups[g].firstNormal = firstNormal[v];
        }
        groupOf[v] = g;
    }

    // Of the groups carrying one index (an edited seam), the one with the lowest host vertex
    // keeps it; groups are made in host vertex order, so that is the first seen.
    std::map<unsigned int, std::size_t> keeper;
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (groups[g].extra > 0 && keeper.try_emplace(groups[g].extra, g).second)
            groups[g].keepsIndex = true;
    std::vector<std::size_t> order;
    order.reserve(groups.size());
    // The map runs in ascending order of carried index, which puts these groups in the file's
    // former order. Gaps close up: with indices 3 and 7 they become vertices 0 and 1, and fresh
    // groups start at 2.
    for (const auto& [extra, g] : keeper)
        order.push_back(g);
    std::vector<std::size_t> fresh;
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (!groups[g].keepsIndex)
            fresh.push_back(g);
    // Each corner names one vertex, so no two groups share a first use and the order has no ties.
    std::sort(fresh.begin(), fresh.end(),
              [&](std::size_t a, std::size_t b)
              { return groups[a].firstUse < groups[b].firstUse; });
    order.insert(order.end(), fresh.begin(), fresh.end());
    // Tested before the numbers are cut to 16 bits below, where a larger one would wrap.
    if (order.size() > kMaxPieceVertices)
        return Refuse(outcome, ExportStatus::TooManyVertices,
                      "mesh \"" + mesh.name + "\" has " + std::to_string(order.size()) +
                          " vertices; a piece holds at most 65535");

    std::vector<std::uint16_t> indexOf(groups.size());
    AbcPiecesLod& lod = piece.lods.emplace_back();
    lod.vertices.resize(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        const Group& group = groups[order[i]];
        // Looked up by group and not by place in the file, as the triangles reach it through
        // groupOf.
        indexOf[order[i]] = static_cast<std::uint16_t>(i);
        const SnapshotVertex& host = mesh.vertices[group.lowest];
        const std::array<float, 3>& n = mesh.normals[group.firstNormal];
        AbcPiecesVertex& vertex = lod.vertices[i];
        // Negating x undoes the import's mirror, for the normal too. The offsets below start from
        // this mirrored position.
        vertex.position = {-host.position[0], host.position[1], host.position[2]};
        vertex.normal = {-n[0], n[1], n[2]};
        vertex.lodLink = kUnusedLodLink;
        const std::array<double, 3> p = {vertex.position.x, vertex.position.y, vertex.position.z};
        for (const Influence& influence : influences[group.lowest])
        {
            // An unbound vertex, or any vertex of a model without joints, goes to node 0, so
            // `inverseBinds` needs at least one entry even then.
            const int node = influence.joint < 0 || space.nodeOfJoint.empty()
                                 ? 0
                                 : space.nodeOfJoint[static_cast<std::size_t>(influence.joint)];
            // Percent becomes a share: a weight of 25 gives a bias of 0.25. InfluencesOf returns
            // no more than four, which bounds weightCount.
            vertex.weights[vertex.weightCount++] =
                WeightOf(node, influence.weight / 100.0, p,
                         space.inverseBinds[static_cast<std::size_t>(node)]);
        }
    }
    lod.triangles.resize(mesh.triangles.size());
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
        for (std::size_t j = 0; j < 3; ++j)
        {
            // The import reversed the corners to keep faces outward in the mirrored space.
            const std::size_t v = mesh.triangles[t].vertices[2 - j];
            // `v` is used by a triangle, so it has a group and the lookup cannot meet kUnused.
            lod.triangles[t].vertexIndex[j] = indexOf[groupOf[v]];
            // The UV comes from the host vertex itself and not from its group, so vertices joined
            // across a texture seam keep their own.
            lod.triangles[t].uv[j] = {mesh.vertices[v].uv[0], mesh.vertices[v].uv[1]};
        }
    return true;
}
