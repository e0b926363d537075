/*
 * Turns the bytes of an .ms3d file into a host model through the library's own functions, in two
 * stages. Parsing and planning come first and can throw; the model is emptied and refilled only
 * once each group has a plan that fits a host mesh. A plan lists the vertices and normals one
 * group needs, and its corners are positions in those lists. AddMesh must therefore add them to a
 * new mesh in plan order, or the triangles would point at the wrong elements.
 */
#include "ms3d/Ms3dHostModel.h"

#include "ms3d/Ms3dFileError.h"
#include "ms3d/Ms3dReader.h"

#include <bit>
#include <cmath>
#include <map>
#include <tuple>

namespace
{

// The host's meshes index their vertices and normals in 16 bits, and keep at most this many.
constexpr std::size_t kMaxHostElements = 65534;

// corners and normalCorners run in parallel, one entry per triangle of the group, and index
// vertices and normals of this plan, not of the file.
struct GroupPlan
{
    std::vector<std::pair<std::uint16_t, std::array<float, 2>>> vertices; // file vertex, uv
    std::vector<std::array<msWord, 3>> corners;
    std::vector<std::array<float, 3>> normals;
    std::vector<std::array<msWord, 3>> normalCorners;
};

using Bits3 = std::array<std::uint32_t, 3>;

// Normals are compared by their bits, which gives the map a strict order even for NaN, where
// comparing floats would not. As a result 0.0 and -0.0 count as different normals.
Bits3 BitsOf(const std::array<float, 3>& v)
{
    return {std::bit_cast<std::uint32_t>(v[0]), std::bit_cast<std::uint32_t>(v[1]),
            std::bit_cast<std::uint32_t>(v[2])};
}

// The error carries the group's number as its value and 0 as its offset, as the limit is not tied
// to one place in the file.
[[noreturn]] void TooLarge(const std::string& path, std::size_t group, const char* what,
                           std::size_t count)
{
    throw CMs3dFileError(CMs3dFileError::Kind::TooLarge,
                         "Damaged .ms3d file: " + path + ": group " + std::to_string(group) +
                             " needs " + std::to_string(count) + " host " + what +
                             ", more than a mesh of the modeller holds (65534)",
                         "group", static_cast<std::int64_t>(group), 0);
}

// One host vertex per file vertex and uv, in order of first use; a normal per corner, or, for a
// group with more corners than a mesh indexes, one per distinct normal.
GroupPlan PlanGroup(const Ms3dFile& file, std::size_t g, const std::string& path)
{
    const Ms3dGroup& group = file.groups[g];
    GroupPlan plan;
    std::map<std::tuple<std::uint16_t, std::uint32_t, std::uint32_t>, msWord> seen;
    // 21844 triangles have 65532 corners, so each can keep a normal of its own; 21845 have 65535,
    // one too many, and equal normals are then shared.
    const bool share = group.triangles.size() * 3 > kMaxHostElements;
    std::map<Bits3, msWord> normals;
    for (const std::uint16_t t : group.triangles)
    {
        const Ms3dTriangle& triangle = file.triangles[t];
        std::array<msWord, 3>& corners = plan.corners.emplace_back();
        std::array<msWord, 3>& normalCorners = plan.normalCorners.emplace_back();
        for (std::size_t c = 0; c < 3; ++c)
        {
            const std::array<float, 2> uv = {triangle.s[c], triangle.t[c]};
            // Offers the next free index and keeps the old one if this vertex and uv were seen
            // before. File vertex 7 used with two different uvs becomes two host vertices.
            const auto [place, added] =
                seen.try_emplace({triangle.vertices[c], std::bit_cast<std::uint32_t>(uv[0]),
                                  std::bit_cast<std::uint32_t>(uv[1])},
                                 static_cast<msWord>(plan.vertices.size()));
            if (added)
            {
                // Checked before the push, so 65534 vertices fit, with indices 0 to 65533, and the
                // next one throws.
                if (plan.vertices.size() == kMaxHostElements)
                    TooLarge(path, g, "vertices", plan.vertices.size() + 1);
                plan.vertices.push_back({triangle.vertices[c], uv});
            }
            corners[c] = place->second;
            // Without sharing, the made-up pair marks each corner as fresh; its end iterator is
            // then never read, because only the branch for a known normal uses it.
            const auto [normal, fresh] =
                share ? normals.try_emplace(BitsOf(triangle.normals[c]),
                                            static_cast<msWord>(plan.normals.size()))
                      : std::pair{normals.end(), true};
            if (fresh)
            {
                if (plan.normals.size() == kMaxHostElements)
                    TooLarge(path, g, "normals", plan.normals.size() + 1);
                // The index has to be taken before the push, while the size is still the new
                // normal's position.
                normalCorners[c] = static_cast<msWord>(plan.normals.size());
                plan.normals.push_back(triangle.normals[c]);
            }
            else
                normalCorners[c] = normal->second;
        }
    }
    return plan;
}

// The file numbers its flags selected 1, hidden 2, selected2 4, dirty 8; the library selected 1,
// selected2 2, hidden 4, dirty 8.
unsigned char LibraryFlags(std::uint8_t flags)
{
    // File flags 13 (selected, selected2, dirty) become 1 + 2 + 8 = 11. Bits above 8 are dropped.
    return static_cast<unsigned char>((flags & 1) | ((flags & 4) ? 2 : 0) | ((flags & 2) ? 4 : 0) |
                                      (flags & 8));
}

void AddVertex(msMesh* mesh, const Ms3dFile& file, std::uint16_t v, std::array<float, 2> uv)
{
    const int index = msMesh_AddVertex(mesh);
    // The handle is used up before the next vertex is added, since the mesh keeps its vertices in
    // a vector that may move them as it grows.
    msVertex* vertex = msMesh_GetVertexAt(mesh, index);
    const Ms3dVertex& stored = file.vertices[v];
    std::array<float, 3> position = stored.position;
    msVertex_SetFlags(vertex, LibraryFlags(stored.flags));
    msVertex_SetVertex(vertex, position.data());
    msVertex_SetTexCoords(vertex, uv.data());
    msVertex_SetBoneIndex(vertex, static_cast<char>(stored.bone));
    // Either the file has no extensions or they are indexed like its vertices. Returning here
    // avoids asking the library for an extension that has nothing to hold.
    if (file.vertexEx.empty())
        return;
    // Looked up by file vertex but stored by host vertex, so host vertices split over their uvs
    // get the same bones and weights.
    const Ms3dVertexEx& ex = file.vertexEx[v];
    msVertexEx* extended = msMesh_GetVertexExAt(mesh, index);
    for (int k = 0; k < 3; ++k)
    {
        msVertexEx_SetBoneIndices(extended, k, ex.bones[static_cast<std::size_t>(k)]);
        msVertexEx_SetBoneWeights(extended, k, ex.weights[static_cast<std::size_t>(k)]);
    }
    msVertexEx_SetExtra(extended, 0, ex.extra);
}

void AddMesh(msModel* model, const Ms3dFile& file, std::size_t g, const GroupPlan& plan)
{
    const Ms3dGroup& group = file.groups[g];
    msMesh* mesh = msModel_GetMeshAt(model, msModel_AddMesh(model));
    msMesh_SetName(mesh, group.name.c_str());
    msMesh_SetFlags(mesh, LibraryFlags(group.flags));
    msMesh_SetMaterialIndex(mesh, group.material);
    for (const auto& [v, uv] : plan.vertices)
        AddVertex(mesh, file, v, uv);
    // Iterates by value because plan is const and data() must give a writable pointer.
    for (std::array<float, 3> normal : plan.normals)
        msMesh_SetVertexNormalAt(mesh, msMesh_AddVertexNormal(mesh), normal.data());
    for (std::size_t t = 0; t < plan.corners.size(); ++t)
    {
        msTriangle* triangle = msMesh_GetTriangleAt(mesh, msMesh_AddTriangle(mesh));
        std::array<msWord, 3> corners = plan.corners[t];
        std::array<msWord, 3> normals = plan.normalCorners[t];
        msTriangle_SetVertexIndices(triangle, corners.data());
        msTriangle_SetNormalIndices(triangle, normals.data());
    }
}

void AddJoints(msModel* model, const Ms3dFile& file)
{
    // Key times are seconds in the file and frames in the keyframer; the modeller takes a rate
    // below 1 as 1.
    const double fps = file.framesPerSecond >= 1 ? file.framesPerSecond : 1.0;
    for (const Ms3dJoint& joint : file.joints)
    {
        msBone* bone = msModel_GetBoneAt(model, msModel_AddBone(model));
        msBone_SetName(bone, joint.name.c_str());
        msBone_SetParentName(bone, joint.parent.c_str());
        msBone_SetFlags(bone, LibraryFlags(joint.flags));
        std::array<float, 3> position = joint.position, rotation = joint.rotation;
        msBone_SetPosition(bone, position.data());
        msBone_SetRotation(bone, rotation.data());
        for (Ms3dKey key : joint.positionKeys)
            msBone_AddPositionKey(bone, static_cast<float>(key.seconds * fps), key.value.data());
        for (Ms3dKey key : joint.rotationKeys)
            msBone_AddRotationKey(bone, static_cast<float>(key.seconds * fps), key.value.data());
    }
    msModel_SetTotalFrames(model, file.totalFrames);
    const double frame = std::round(file.currentTime * fps);
    // 1.26 seconds at 24 frames a second is 30.24, so frame 30. NaN, infinity and values of 1e9 or
    // more become 0, because converting a double outside int's range is undefined.
    msModel_SetFrame(model,
                     std::isfinite(frame) && std::fabs(frame) < 1e9 ? static_cast<int>(frame) : 0);
}

} // namespace

void ReadMs3dIntoHost(std::span<const std::uint8_t> bytes, const std::string& path,
                      msModel* hostModel)
{
    const Ms3dFile file = ReadMs3d(bytes, path);
    std::vector<GroupPlan> plans;
    plans.reserve(file.groups.size());
    // All groups are planned before the model is touched, so a group that is too large leaves the
    // caller's model as it was.
    for (std::size_t g = 0; g < file.groups.size(); ++g)
        plans.push_back(PlanGroup(file, g, path));

    // The handle is used again below, so this call must empty the model and not free it.
    msModel_Destroy(hostModel);
    // Added in file order to the emptied model, so that a group's material number, passed on
    // unchanged, still finds its material.
    for (const Ms3dMaterial& m : file.materials)
    {
        msMaterial* material = msModel_GetMaterialAt(hostModel, msModel_AddMaterial(hostModel));
        std::array<float, 4> diffuse = m.diffuse;
        msMaterial_SetName(material, m.name.c_str());
        msMaterial_SetDiffuse(material, diffuse.data());
        msMaterial_SetDiffuseTexture(material, m.texture.c_str());
    }
    for (std::size_t g = 0; g < file.groups.size(); ++g)
        AddMesh(hostModel, file, g, plans[g]);
    AddJoints(hostModel, file);
    // A file without a comment skips the call; an empty comment is still set.
    if (file.comment)
        msModel_SetComment(hostModel, file.comment->c_str());
}
