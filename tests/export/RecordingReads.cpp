// The readers of the recording host: each records its call, as the host's other functions do,
// and answers from one small model of its own (a mesh of one triangle on two joints, each joint
// with a key, a timeline of one animation), so that an export runs through to the end.
#include "tests/support/RecordingHost.h"

#include "host/msLib.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace
{

// Reads an index out of the handle's own value and never follows the pointer. The low 16 bits hold
// (index + 1) * 16: a handle ending in 0x0010 gives 0, and one ending in 0x0030 gives 48 / 16 - 1
// = 2.
int IndexOf(const void* handle)
{
    return static_cast<int>((reinterpret_cast<std::uintptr_t>(handle) % 0x10000) / 16 - 1);
}

// Adds one entry in call order: the name alone, or the name and the handle's index, as in
// "msMesh_GetName 0". The readers that take the model pass no handle, so their entries have no
// index.
void Record(const char* call, const void* handle = nullptr)
{
    RecordedHostCalls().push_back(std::string(call) +
                                  (handle ? " " + std::to_string(IndexOf(handle)) : ""));
}

// Behaves as a bounded copy: a length of 4 turns "body" into "bod". strncpy writes no terminator
// when the text is cut, hence the explicit one. A null buffer or a length of zero leaves
// everything untouched.
void CopyName(const char* text, char* out, int length)
{
    if (out != nullptr && length > 0)
    {
        std::strncpy(out, text, static_cast<std::size_t>(length - 1));
        out[length - 1] = '\0';
    }
}

// The range 1-2 has to agree with the two frames msModel_GetTotalFrames reports and with the
// frames of the keys below.
const char* const kComment = "Animations at 30 frames a second:\r\n1-2 Idle\r\n";
// One key of each kind serves both joints, whatever index is asked for. The position key sits on
// frame 2 and the rotation key on frame 1, so both ends of the animation have a key. They are not
// const because the readers return plain pointers to them.
msPositionKey g_positionKey = {2, {0, 1, 0}};
msRotationKey g_rotationKey = {1, {0.5f, 0, 0}};

} // namespace

extern "C"
{
    int msModel_GetMeshCount(msModel*)
    {
        Record("msModel_GetMeshCount");
        return 1;
    }
    int msModel_GetMaterialCount(msModel*)
    {
        Record("msModel_GetMaterialCount");
        return 1;
    }
    void msMaterial_GetName(msMaterial* m, char* name, int length)
    {
        Record("msMaterial_GetName", m);
        CopyName("Texture", name, length);
    }
    void msMaterial_GetDiffuseTexture(msMaterial* m, char* name, int length)
    {
        Record("msMaterial_GetDiffuseTexture", m);
        CopyName("", name, length);
    }
    void msMesh_GetName(msMesh* m, char* name, int length)
    {
        Record("msMesh_GetName", m);
        CopyName("body", name, length);
    }
    unsigned char msMesh_GetFlags(msMesh* m)
    {
        Record("msMesh_GetFlags", m);
        return 0;
    }
    int msMesh_GetMaterialIndex(msMesh* m)
    {
        Record("msMesh_GetMaterialIndex", m);
        return 0;
    }
    int msMesh_GetVertexCount(msMesh* m)
    {
        Record("msMesh_GetVertexCount", m);
        return 3;
    }
    int msMesh_GetVertexNormalCount(msMesh* m)
    {
        Record("msMesh_GetVertexNormalCount", m);
        return 3;
    }
    // Normal 1 is (0, 1, 0), while 0 and 2 are both (0, 0, 1), so the triangle's corners do not
    // all share one normal.
    void msMesh_GetVertexNormalAt(msMesh* m, int index, msVec3 normal)
    {
        Record("msMesh_GetVertexNormalAt", m);
        normal[0] = 0;
        normal[1] = index == 1 ? 1.0f : 0.0f;
        normal[2] = index == 1 ? 0.0f : 1.0f;
    }
    int msMesh_GetTriangleCount(msMesh* m)
    {
        Record("msMesh_GetTriangleCount", m);
        return 1;
    }
    unsigned char msVertex_GetFlags(msVertex* v)
    {
        Record("msVertex_GetFlags", v);
        return 0;
    }
    // Vertices 0, 1 and 2 lie at (0, 0, 0), (1, 0, 0) and (2, 1, 0). Raising the last one keeps
    // them off a single line, so the triangle has an area.
    void msVertex_GetVertex(msVertex* v, msVec3 position)
    {
        Record("msVertex_GetVertex", v);
        position[0] = static_cast<float>(IndexOf(v));
        position[1] = IndexOf(v) == 2 ? 1.0f : 0.0f;
        position[2] = 0;
    }
    void msVertex_GetTexCoords(msVertex* v, msVec2 uv)
    {
        Record("msVertex_GetTexCoords", v);
        uv[0] = uv[1] = 0.5f;
    }
    // Vertices 0, 1 and 2 answer 0, 1 and 0, so both joints are used and the index stays below the
    // bone count of 2.
    int msVertex_GetBoneIndex(msVertex* v)
    {
        Record("msVertex_GetBoneIndex", v);
        return IndexOf(v) % 2;
    }
    void msTriangle_GetVertexIndices(msTriangle* t, msWord indices[3])
    {
        Record("msTriangle_GetVertexIndices", t);
        indices[0] = 0;
        indices[1] = 1;
        indices[2] = 2;
    }
    void msTriangle_GetNormalIndices(msTriangle* t, msWord indices[3])
    {
        Record("msTriangle_GetNormalIndices", t);
        indices[0] = 0;
        indices[1] = 1;
        indices[2] = 2;
    }
    int msModel_GetBoneCount(msModel*)
    {
        Record("msModel_GetBoneCount");
        return 2;
    }
    void msBone_GetName(msBone* b, char* name, int length)
    {
        Record("msBone_GetName", b);
        CopyName(IndexOf(b) == 0 ? "root" : "arm", name, length);
    }
    // Joint 1, "arm", names joint 0 as its parent; the text must match what msBone_GetName gives
    // for joint 0.
    void msBone_GetParentName(msBone* b, char* name, int length)
    {
        Record("msBone_GetParentName", b);
        CopyName(IndexOf(b) == 0 ? "" : "root", name, length);
    }
    int msBone_GetFlags(msBone* b)
    {
        Record("msBone_GetFlags", b);
        return 0;
    }
    // The root is at the origin and the arm one unit up the y axis from it.
    void msBone_GetPosition(msBone* b, msVec3 position)
    {
        Record("msBone_GetPosition", b);
        position[0] = position[2] = 0;
        position[1] = static_cast<float>(IndexOf(b));
    }
    void msBone_GetRotation(msBone* b, msVec3 rotation)
    {
        Record("msBone_GetRotation", b);
        rotation[0] = rotation[1] = rotation[2] = 0;
    }
    int msBone_GetPositionKeyCount(msBone* b)
    {
        Record("msBone_GetPositionKeyCount", b);
        return 1;
    }
    msPositionKey* msBone_GetPositionKeyAt(msBone* b, int)
    {
        Record("msBone_GetPositionKeyAt", b);
        return &g_positionKey;
    }
    int msBone_GetRotationKeyCount(msBone* b)
    {
        Record("msBone_GetRotationKeyCount", b);
        return 1;
    }
    msRotationKey* msBone_GetRotationKeyAt(msBone* b, int)
    {
        Record("msBone_GetRotationKeyAt", b);
        return &g_rotationKey;
    }
    int msModel_GetTotalFrames(msModel*)
    {
        Record("msModel_GetTotalFrames");
        return 2;
    }
    int msModel_GetFrame(msModel*)
    {
        Record("msModel_GetFrame");
        return 1;
    }
    // Returns the full length of the comment without its terminator, however little was copied. A
    // caller may therefore ask with a null buffer first and then with one of the right size.
    int msModel_GetComment(msModel*, char* comment, int length)
    {
        Record("msModel_GetComment");
        CopyName(kComment, comment, length);
        return static_cast<int>(std::strlen(kComment));
    }
    // No vertex has an extra bone, and the weights below put all 100 in slot 0, so each vertex
    // follows its main bone alone.
    int msVertexEx_GetBoneIndices(msVertexEx* v, int)
    {
        Record("msVertexEx_GetBoneIndices", v);
        return -1;
    }
    int msVertexEx_GetBoneWeights(msVertexEx* v, int slot)
    {
        Record("msVertexEx_GetBoneWeights", v);
        return slot == 0 ? 100 : 0;
    }
    // Vertices 0, 1 and 2 answer 1, 2 and 3, so the extra words are distinct and none is zero.
    unsigned int msVertexEx_GetExtra(msVertexEx* v, int)
    {
        Record("msVertexEx_GetExtra", v);
        return static_cast<unsigned int>(IndexOf(v)) + 1;
    }
}
