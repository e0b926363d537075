/*
 * Implements the host's C model functions without keeping a model: each one writes its name and
 * arguments as a line through Record, which appends it to the shared list or throws std::bad_alloc
 * at the chosen index. The Add functions for materials, meshes, vertices, normals, triangles and
 * bones number what they add from global counters. The Get functions turn an index into a made-up
 * handle, and the setters turn that handle back into a name such as "mesh0". Vertex, normal and
 * triangle numbers restart with msModel_AddMesh, so a mesh has to be filled before the next one is
 * added.
 */
#include "tests/support/RecordingHost.h"

#include "host/msLib.h"

#include <cstdint>
#include <cstdio>
#include <new>

namespace
{

// Handles are made-up addresses that encode what they stand for, so the record can name them.
template <class T> T* Handle(int kind, int index)
{
    // The kind fills the part from 0x10000 up, the index the part below: kind 3 with index 2 gives
    // 0x30000 + 48 = 0x30030. Nothing lives at that address, so a handle may be passed back here
    // but not dereferenced. An index has to stay at or below 4094, since 16 * (index + 1) must
    // stay under 0x10000 for IndexOf to find it again.
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(0x10000 * kind + 16 * (index + 1)));
}
int IndexOf(const void* handle)
{
    // The remainder drops the kind: 0x30030 leaves 48, and 48 / 16 - 1 gives index 2.
    return static_cast<int>((reinterpret_cast<std::uintptr_t>(handle) % 0x10000) / 16 - 1);
}

// The next index for each sort of object, shared by all models. Clearing the recorded calls leaves
// these as they are; msModel_Destroy and msModel_AddMesh set them back.
int g_materials = 0, g_meshes = 0, g_vertices = 0, g_normals = 0, g_triangles = 0, g_bones = 0;

// The failing call is not added to the list, so the size stays at the chosen index and later calls
// throw too, until the list or the index is changed. With index 2, two calls are recorded and the
// third throws.
void Record(const std::string& line)
{
    if (RecordedHostCalls().size() == HostCallThatRunsOutOfMemory())
        throw std::bad_alloc();
    RecordedHostCalls().push_back(line);
}

std::string Number(float value)
{
    // %g keeps six significant digits and drops trailing zeros, so 1.0f is recorded as "1" and
    // 0.1f as "0.1". Expected lines have to be written in that form.
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string Numbers(const float* v)
{
    return Number(v[0]) + " " + Number(v[1]) + " " + Number(v[2]);
}

// The handle's own kind is not checked; the word shown is the one the caller passes.
std::string Name(const char* kind, const void* handle)
{
    return std::string(kind) + std::to_string(IndexOf(handle));
}

} // namespace

std::vector<std::string>& RecordedHostCalls()
{
    // Built on first use and returned by reference, so a test can clear it between imports.
    static std::vector<std::string> calls;
    return calls;
}

std::size_t& HostCallThatRunsOutOfMemory()
{
    // The largest std::size_t, which the list's size does not reach. A value set by a test stays
    // in force for later tests until it is set back.
    static std::size_t call = static_cast<std::size_t>(-1);
    return call;
}

extern "C"
{
    void msModel_Destroy(msModel*)
    {
        // Set back before Record, so numbering starts at 0 again even when this call is the one
        // that throws. The counters of a mesh's contents are left to msModel_AddMesh.
        g_materials = g_meshes = g_bones = 0;
        Record("msModel_Destroy");
    }
    int msModel_AddMaterial(msModel*)
    {
        Record("msModel_AddMaterial");
        // Counted up after Record, so a call that throws uses up no index.
        return g_materials++;
    }
    msMaterial* msModel_GetMaterialAt(msModel*, int index)
    {
        Record("msModel_GetMaterialAt " + std::to_string(index));
        // The index is not compared with the number of materials added: the record shows what was
        // asked for, and a handle comes back in any case.
        return Handle<msMaterial>(1, index);
    }
    void msMaterial_SetName(msMaterial* m, const char* name)
    {
        Record("msMaterial_SetName " + Name("material", m) + " " + name);
    }
    void msMaterial_SetDiffuse(msMaterial* m, msVec4 c)
    {
        Record("msMaterial_SetDiffuse " + Name("material", m) + " " + Number(c[0]) + " " +
               Number(c[1]) + " " + Number(c[2]) + " " + Number(c[3]));
    }
    void msMaterial_SetDiffuseTexture(msMaterial* m, const char* name)
    {
        Record("msMaterial_SetDiffuseTexture " + Name("material", m) + " " + name);
    }
    int msModel_AddMesh(msModel*)
    {
        Record("msModel_AddMesh");
        // Indices of vertices, normals and triangles are local to a mesh, so the new mesh starts
        // from 0.
        g_vertices = g_normals = g_triangles = 0;
        return g_meshes++;
    }
    msMesh* msModel_GetMeshAt(msModel*, int index)
    {
        Record("msModel_GetMeshAt " + std::to_string(index));
        return Handle<msMesh>(2, index);
    }
    void msMesh_SetName(msMesh* m, const char* name)
    {
        Record("msMesh_SetName " + Name("mesh", m) + " " + name);
    }
    void msMesh_SetFlags(msMesh* m, unsigned char flags)
    {
        Record("msMesh_SetFlags " + Name("mesh", m) + " " + std::to_string(flags));
    }
    void msMesh_SetMaterialIndex(msMesh* m, int index)
    {
        Record("msMesh_SetMaterialIndex " + Name("mesh", m) + " " + std::to_string(index));
    }
    int msMesh_AddVertex(msMesh* m)
    {
        Record("msMesh_AddVertex " + Name("mesh", m));
        return g_vertices++;
    }
    msVertex* msMesh_GetVertexAt(msMesh* m, int index)
    {
        Record("msMesh_GetVertexAt " + Name("mesh", m) + " " + std::to_string(index));
        // The handle does not hold the mesh: vertex 0 of mesh0 and of mesh1 are both "vertex0".
        // The mesh has to be read from the msMesh_GetVertexAt line before it.
        return Handle<msVertex>(3, index);
    }
    void msVertex_SetFlags(msVertex* v, unsigned char flags)
    {
        Record("msVertex_SetFlags " + Name("vertex", v) + " " + std::to_string(flags));
    }
    void msVertex_SetVertex(msVertex* v, msVec3 p)
    {
        Record("msVertex_SetVertex " + Name("vertex", v) + " " + Number(p[0]) + " " + Number(p[1]) +
               " " + Number(p[2]));
    }
    void msVertex_SetBoneIndex(msVertex* v, char bone)
    {
        Record("msVertex_SetBoneIndex " + Name("vertex", v) + " " +
               std::to_string(static_cast<int>(bone)));
    }
    void msVertex_SetTexCoords(msVertex* v, msVec2 uv)
    {
        Record("msVertex_SetTexCoords " + Name("vertex", v) + " " + Number(uv[0]) + " " +
               Number(uv[1]));
    }
    int msMesh_AddVertexNormal(msMesh* m)
    {
        Record("msMesh_AddVertexNormal " + Name("mesh", m));
        return g_normals++;
    }
    void msMesh_SetVertexNormalAt(msMesh* m, int index, msVec3 n)
    {
        Record("msMesh_SetVertexNormalAt " + Name("mesh", m) + " " + std::to_string(index) + " " +
               Number(n[0]) + " " + Number(n[1]) + " " + Number(n[2]));
    }
    int msMesh_AddTriangle(msMesh* m)
    {
        Record("msMesh_AddTriangle " + Name("mesh", m));
        return g_triangles++;
    }
    msTriangle* msMesh_GetTriangleAt(msMesh* m, int index)
    {
        Record("msMesh_GetTriangleAt " + Name("mesh", m) + " " + std::to_string(index));
        return Handle<msTriangle>(4, index);
    }
    void msTriangle_SetVertexIndices(msTriangle* t, msWord i[3])
    {
        Record("msTriangle_SetVertexIndices " + Name("triangle", t) + " " + std::to_string(i[0]) +
               " " + std::to_string(i[1]) + " " + std::to_string(i[2]));
    }
    void msTriangle_SetNormalIndices(msTriangle* t, msWord i[3])
    {
        Record("msTriangle_SetNormalIndices " + Name("triangle", t) + " " + std::to_string(i[0]) +
               " " + std::to_string(i[1]) + " " + std::to_string(i[2]));
    }

    int msModel_AddBone(msModel*)
    {
        Record("msModel_AddBone");
        // Bones are numbered across the whole model, so adding a mesh does not restart them.
        return g_bones++;
    }
    msBone* msModel_GetBoneAt(msModel*, int index)
    {
        Record("msModel_GetBoneAt " + std::to_string(index));
        return Handle<msBone>(5, index);
    }
    void msBone_SetName(msBone* b, const char* name)
    {
        Record("msBone_SetName " + Name("bone", b) + " " + name);
    }
    void msBone_SetParentName(msBone* b, const char* name)
    {
        Record("msBone_SetParentName " + Name("bone", b) + " " + name);
    }
    void msBone_SetFlags(msBone* b, int flags)
    {
        Record("msBone_SetFlags " + Name("bone", b) + " " + std::to_string(flags));
    }
    void msBone_SetPosition(msBone* b, msVec3 p)
    {
        Record("msBone_SetPosition " + Name("bone", b) + " " + Numbers(p));
    }
    void msBone_SetRotation(msBone* b, msVec3 r)
    {
        Record("msBone_SetRotation " + Name("bone", b) + " " + Numbers(r));
    }
    int msBone_AddPositionKey(msBone* b, float frame, msVec3 p)
    {
        Record("msBone_AddPositionKey " + Name("bone", b) + " " + Number(frame) + " " + Numbers(p));
        // Keys are not counted, so the result is 0 for the second key as for the first.
        return 0;
    }
    int msBone_AddRotationKey(msBone* b, float frame, msVec3 r)
    {
        Record("msBone_AddRotationKey " + Name("bone", b) + " " + Number(frame) + " " + Numbers(r));
        return 0;
    }
    msVertexEx* msMesh_GetVertexExAt(msMesh* m, int index)
    {
        Record("msMesh_GetVertexExAt " + Name("mesh", m) + " " + std::to_string(index));
        // A kind of its own keeps this handle apart from the msVertex one, yet the setters below
        // also show it as "vertex" with the same index.
        return Handle<msVertexEx>(6, index);
    }
    int msVertexEx_SetBoneIndices(msVertexEx* v, int slot, int bone)
    {
        Record("msVertexEx_SetBoneIndices " + Name("vertex", v) + " " + std::to_string(slot) + " " +
               std::to_string(bone));
        return bone;
    }
    int msVertexEx_SetBoneWeights(msVertexEx* v, int slot, int weight)
    {
        Record("msVertexEx_SetBoneWeights " + Name("vertex", v) + " " + std::to_string(slot) + " " +
               std::to_string(weight));
        return weight;
    }
    unsigned int msVertexEx_SetExtra(msVertexEx* v, int index, unsigned int extra)
    {
        Record("msVertexEx_SetExtra " + Name("vertex", v) + " " + std::to_string(index) + " " +
               std::to_string(extra));
        // Only the value at index 0 is handed back; for other indices the result is 0, while the
        // record still shows what was passed.
        return index == 0 ? extra : 0;
    }
    int msModel_SetTotalFrames(msModel*, int frames)
    {
        Record("msModel_SetTotalFrames " + std::to_string(frames));
        return frames;
    }
    int msModel_SetFrame(msModel*, int frame)
    {
        Record("msModel_SetFrame " + std::to_string(frame));
        return frame;
    }
    void msModel_SetComment(msModel*, const char* comment)
    {
        // Line ends are written out as \r and \n so that a comment of several lines stays one
        // entry: "a", a newline and "b" become a\nb. Other characters, a backslash included, pass
        // unchanged. The comment must not be null.
        std::string shown;
        for (const char* c = comment; *c; ++c)
            shown += *c == '\r'   ? std::string("\\r")
                     : *c == '\n' ? std::string("\\n")
                                  : std::string(1, *c);
        Record("msModel_SetComment " + shown);
    }
}
