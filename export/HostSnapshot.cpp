/*
 * Copies a host model into a HostSnapshot in one pass, so that the later export steps work on
 * plain values and need no host handles. ReadHostModel walks the meshes through the library's
 * direct calls, then the joints, frame count and comment through the optional function table. Each
 * group of table readers is tested before use, and a group that is absent leaves its snapshot
 * fields at their defaults. Counts from the host are clamped at zero before they size a vector,
 * since a negative one would turn into a huge size.
 */
#include "export/HostSnapshot.h"

#include <algorithm>

namespace
{

// Names of the modeller are 32 bytes and paths 256; a larger buffer costs nothing.
constexpr int kNameBuffer = 512;

template <class Handle> std::string NameOf(void(MSLIB_CALL* get)(Handle*, char*, int), Handle* of)
{
    // Starts empty, so a null getter, a null handle or a getter that writes nothing gives an empty
    // name.
    char text[kNameBuffer] = "";
    if (get != nullptr && of != nullptr)
        get(of, text, kNameBuffer);
    return text;
}

// Serves position and rotation keys alike: the member the key type has decides at compile time
// which three floats are copied. A null key is skipped, so the result can be shorter than `count`.
template <class Key>
std::vector<SnapshotKey> KeysOf(msBone* bone, int count, Key*(MSLIB_CALL* keyAt)(msBone*, int))
{
    std::vector<SnapshotKey> keys;
    keys.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int k = 0; k < count; ++k)
        if (const Key* key = keyAt(bone, k))
        {
            SnapshotKey& out = keys.emplace_back();
            out.frame = key->fTime;
            if constexpr (requires { key->Position; })
                std::copy_n(key->Position, 3, out.value.begin());
            else
                std::copy_n(key->Rotation, 3, out.value.begin());
        }
    return keys;
}

// Needs the extended readers, which ReadMesh checks once per mesh. A vertex without extended data
// keeps its defaults: no more bones, and 0 for the extra word.
void ReadVertexEx(msMesh* mesh, int index, SnapshotVertex& vertex, const msReadFunctions& f)
{
    msVertexEx* ex = f.getVertexExAt(mesh, index);
    if (ex == nullptr)
        return;
    for (int slot = 0; slot < 3; ++slot)
    {
        vertex.moreBones[static_cast<std::size_t>(slot)] = f.getBoneIndices(ex, slot);
        vertex.weights[static_cast<std::size_t>(slot)] = f.getBoneWeights(ex, slot);
    }
    // The extra word has its own check because it may be absent while the bone readers are there.
    if (f.getExtra != nullptr)
        vertex.extra = f.getExtra(ex, 0);
}

SnapshotMesh ReadMesh(msModel* model, msMesh* mesh, const msReadFunctions* f)
{
    SnapshotMesh out;
    out.name = NameOf(msMesh_GetName, mesh);
    out.materialIndex = msMesh_GetMaterialIndex(mesh);
    if (out.materialIndex >= 0)
        out.materialName =
            NameOf(msMaterial_GetName, msModel_GetMaterialAt(model, out.materialIndex));
    const int vertices = std::max(msMesh_GetVertexCount(mesh), 0);
    out.vertices.resize(static_cast<std::size_t>(vertices));
    const bool ex = f != nullptr && HasVertexExReaders(*f);
    for (int v = 0; v < vertices; ++v)
    {
        SnapshotVertex& vertex = out.vertices[static_cast<std::size_t>(v)];
        msVertex* host = msMesh_GetVertexAt(mesh, v);
        msVertex_GetVertex(host, vertex.position.data());
        msVertex_GetTexCoords(host, vertex.uv.data());
        vertex.bone = msVertex_GetBoneIndex(host);
        if (ex)
            ReadVertexEx(mesh, v, vertex, *f);
    }
    const int normals = std::max(msMesh_GetVertexNormalCount(mesh), 0);
    out.normals.resize(static_cast<std::size_t>(normals));
    for (int n = 0; n < normals; ++n)
        msMesh_GetVertexNormalAt(mesh, n, out.normals[static_cast<std::size_t>(n)].data());
    const int triangles = std::max(msMesh_GetTriangleCount(mesh), 0);
    out.triangles.resize(static_cast<std::size_t>(triangles));
    for (int t = 0; t < triangles; ++t)
    {
        SnapshotTriangle& triangle = out.triangles[static_cast<std::size_t>(t)];
        msTriangle* host = msMesh_GetTriangleAt(mesh, t);
        msTriangle_GetVertexIndices(host, triangle.vertices.data());
        msTriangle_GetNormalIndices(host, triangle.normals.data());
    }
    return out;
}

SnapshotJoint ReadJoint(msBone* bone, const msReadFunctions& f)
{
    SnapshotJoint joint;
    joint.name = NameOf(f.getName, bone);
    joint.parent = NameOf(f.getParentName, bone);
    f.getPosition(bone, joint.position.data());
    f.getRotation(bone, joint.rotation.data());
    joint.positionKeys = KeysOf(bone, f.getPositionKeyCount(bone), f.getPositionKeyAt);
    joint.rotationKeys = KeysOf(bone, f.getRotationKeyCount(bone), f.getRotationKeyAt);
    return joint;
}

std::string CommentOf(msModel* model, const msReadFunctions& f)
{
    // The first call, without a buffer, only asks for the length. The second gets one byte more
    // for the terminator, and the text is then cut at its first zero byte, so no padding stays in
    // the string.
    const int length = f.getComment(model, nullptr, 0);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    f.getComment(model, text.data(), length + 1);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

} // namespace

HostSnapshot ReadHostModel(msModel* model, const msReadFunctions* f)
{
    HostSnapshot snapshot;
    const int meshes = std::max(msModel_GetMeshCount(model), 0);
    snapshot.meshes.reserve(static_cast<std::size_t>(meshes));
    for (int m = 0; m < meshes; ++m)
        snapshot.meshes.push_back(ReadMesh(model, msModel_GetMeshAt(model, m), f));
    // Without the function table the snapshot ends with the meshes: jointsRead stays false, and
    // the frame count and comment stay empty.
    if (f == nullptr)
        return snapshot;
    if (HasJointReaders(*f))
    {
        snapshot.jointsRead = true;
        const int bones = std::max(f->getBoneCount(model), 0);
        // A joint the library does not hand out still holds its place, so that the vertices'
        // bone indices keep naming the joints they name.
        for (int b = 0; b < bones; ++b)
        {
            msBone* bone = f->getBoneAt(model, b);
            snapshot.joints.push_back(bone != nullptr ? ReadJoint(bone, *f) : SnapshotJoint{});
        }
    }
    if (f->getTotalFrames != nullptr)
        snapshot.totalFrames = f->getTotalFrames(model);
    if (f->getComment != nullptr)
        snapshot.comment = CommentOf(model, *f);
    return snapshot;
}
