// The host's model library as the plug-in calls it: plain C functions exported by name from
// msModelLib.dll. Every handle is opaque to the plug-in; elements are addressed by index within
// their owner.
#ifndef VORNICK_HOST_MSLIB_H
#define VORNICK_HOST_MSLIB_H

#if defined(_WIN32)
#if defined(MSMODELLIB_BUILD)
#define MSLIB_API __declspec(dllexport)
#else
#define MSLIB_API __declspec(dllimport)
#endif
#define MSLIB_CALL __cdecl
#else
#define MSLIB_API __attribute__((visibility("default")))
#define MSLIB_CALL
#endif

#ifdef __cplusplus
extern "C"
{
#endif

    typedef struct msModel msModel;
    typedef struct msMesh msMesh;
    typedef struct msMaterial msMaterial;
    typedef struct msVertex msVertex;
    typedef struct msTriangle msTriangle;
    typedef struct msBone msBone;
    typedef struct msVertexEx msVertexEx;

    typedef float msVec2[2];
    typedef float msVec3[3];
    typedef float msVec4[4];
    typedef unsigned short msWord;

    // A key as the library hands it out for reading: `fTime` is a keyframer frame, the value is
    // relative to the rest, as the joints' add functions take it.
    typedef struct msPositionKey
    {
        float fTime;
        msVec3 Position;
    } msPositionKey;

    typedef struct msRotationKey
    {
        float fTime;
        msVec3 Rotation;
    } msRotationKey;

    MSLIB_API void MSLIB_CALL msModel_Destroy(msModel* model);

    MSLIB_API int MSLIB_CALL msModel_AddMaterial(msModel* model);
    MSLIB_API msMaterial* MSLIB_CALL msModel_GetMaterialAt(msModel* model, int index);
    MSLIB_API void MSLIB_CALL msMaterial_SetName(msMaterial* material, const char* name);
    MSLIB_API void MSLIB_CALL msMaterial_SetDiffuse(msMaterial* material, msVec4 diffuse);
    MSLIB_API void MSLIB_CALL msMaterial_SetDiffuseTexture(msMaterial* material, const char* name);

    MSLIB_API int MSLIB_CALL msModel_AddMesh(msModel* model);
    MSLIB_API msMesh* MSLIB_CALL msModel_GetMeshAt(msModel* model, int index);
    MSLIB_API void MSLIB_CALL msMesh_SetName(msMesh* mesh, const char* name);
    MSLIB_API void MSLIB_CALL msMesh_SetFlags(msMesh* mesh, unsigned char flags);
    MSLIB_API void MSLIB_CALL msMesh_SetMaterialIndex(msMesh* mesh, int index);

    MSLIB_API int MSLIB_CALL msMesh_AddVertex(msMesh* mesh);
    MSLIB_API msVertex* MSLIB_CALL msMesh_GetVertexAt(msMesh* mesh, int index);
    MSLIB_API void MSLIB_CALL msVertex_SetFlags(msVertex* vertex, unsigned char flags);
    MSLIB_API void MSLIB_CALL msVertex_SetVertex(msVertex* vertex, msVec3 position);
    MSLIB_API void MSLIB_CALL msVertex_SetBoneIndex(msVertex* vertex, char boneIndex);
    MSLIB_API void MSLIB_CALL msVertex_SetTexCoords(msVertex* vertex, msVec2 texCoords);

    MSLIB_API int MSLIB_CALL msMesh_AddVertexNormal(msMesh* mesh);
    MSLIB_API void MSLIB_CALL msMesh_SetVertexNormalAt(msMesh* mesh, int index, msVec3 normal);

    MSLIB_API int MSLIB_CALL msMesh_AddTriangle(msMesh* mesh);
    MSLIB_API msTriangle* MSLIB_CALL msMesh_GetTriangleAt(msMesh* mesh, int index);
    MSLIB_API void MSLIB_CALL msTriangle_SetVertexIndices(msTriangle* triangle, msWord indices[3]);
    MSLIB_API void MSLIB_CALL msTriangle_SetNormalIndices(msTriangle* triangle, msWord indices[3]);

    // Joints, keyframes and the extended vertex of the 1.8 library. An older modeller lacks some of
    // them, so the plug-in reaches these through a table filled at run time, never by name.
    MSLIB_API int MSLIB_CALL msModel_AddBone(msModel* model);
    MSLIB_API msBone* MSLIB_CALL msModel_GetBoneAt(msModel* model, int index);
    MSLIB_API void MSLIB_CALL msBone_SetName(msBone* bone, const char* name);
    MSLIB_API void MSLIB_CALL msBone_SetParentName(msBone* bone, const char* parentName);
    MSLIB_API void MSLIB_CALL msBone_SetFlags(msBone* bone, int flags);
    // Rest and keys relative to the parent; rotations are Euler angles in radians, Rz * Ry * Rx.
    MSLIB_API void MSLIB_CALL msBone_SetPosition(msBone* bone, msVec3 position);
    MSLIB_API void MSLIB_CALL msBone_SetRotation(msBone* bone, msVec3 rotation);
    // `frame` is a keyframer frame (1-based, may be fractional); returns the key's index.
    MSLIB_API int MSLIB_CALL msBone_AddPositionKey(msBone* bone, float frame, msVec3 position);
    MSLIB_API int MSLIB_CALL msBone_AddRotationKey(msBone* bone, float frame, msVec3 rotation);
    MSLIB_API msVertexEx* MSLIB_CALL msMesh_GetVertexExAt(msMesh* mesh, int index);
    // Slot k (0 to 2) of the vertex's second to fourth bone.
    MSLIB_API int MSLIB_CALL msVertexEx_SetBoneIndices(msVertexEx* vertex, int slot, int boneIndex);
    // Slot 0 weighs the vertex's own bone, slots 1 and 2 the first two extra bones, in hundredths;
    // the last extra bone takes what they leave of 100.
    MSLIB_API int MSLIB_CALL msVertexEx_SetBoneWeights(msVertexEx* vertex, int slot, int weight);
    MSLIB_API int MSLIB_CALL msModel_SetTotalFrames(msModel* model, int totalFrames);
    MSLIB_API int MSLIB_CALL msModel_SetFrame(msModel* model, int frame);
    MSLIB_API void MSLIB_CALL msModel_SetComment(msModel* model, const char* comment);

    // Reading a model back, for an export. Each mirrors the SDK function of the same name (names
    // are copied with at most `maxLength` - 1 bytes and a closing zero); a null handle reads as an
    // empty element: counts 0, names "", vectors of zeros.
    MSLIB_API int MSLIB_CALL msModel_GetMeshCount(msModel* model);
    MSLIB_API int MSLIB_CALL msModel_GetMaterialCount(msModel* model);
    MSLIB_API void MSLIB_CALL msMaterial_GetName(msMaterial* material, char* name, int maxLength);
    MSLIB_API void MSLIB_CALL msMaterial_GetDiffuseTexture(msMaterial* material, char* name,
                                                           int maxLength);
    MSLIB_API void MSLIB_CALL msMesh_GetName(msMesh* mesh, char* name, int maxLength);
    MSLIB_API unsigned char MSLIB_CALL msMesh_GetFlags(msMesh* mesh);
    MSLIB_API int MSLIB_CALL msMesh_GetMaterialIndex(msMesh* mesh);
    MSLIB_API int MSLIB_CALL msMesh_GetVertexCount(msMesh* mesh);
    MSLIB_API int MSLIB_CALL msMesh_GetVertexNormalCount(msMesh* mesh);
    MSLIB_API void MSLIB_CALL msMesh_GetVertexNormalAt(msMesh* mesh, int index, msVec3 normal);
    MSLIB_API int MSLIB_CALL msMesh_GetTriangleCount(msMesh* mesh);
    MSLIB_API unsigned char MSLIB_CALL msVertex_GetFlags(msVertex* vertex);
    MSLIB_API void MSLIB_CALL msVertex_GetVertex(msVertex* vertex, msVec3 position);
    MSLIB_API void MSLIB_CALL msVertex_GetTexCoords(msVertex* vertex, msVec2 texCoords);
    // -1 for a vertex on no bone.
    MSLIB_API int MSLIB_CALL msVertex_GetBoneIndex(msVertex* vertex);
    MSLIB_API void MSLIB_CALL msTriangle_GetVertexIndices(msTriangle* triangle, msWord indices[3]);
    MSLIB_API void MSLIB_CALL msTriangle_GetNormalIndices(msTriangle* triangle, msWord indices[3]);

    // The readers of joints, keys, the keyframer, the comment and the extended vertex, which an
    // older modeller lacks: an export reaches them through a table filled at run time, as the
    // import does the joint functions.
    MSLIB_API int MSLIB_CALL msModel_GetBoneCount(msModel* model);
    MSLIB_API void MSLIB_CALL msBone_GetName(msBone* bone, char* name, int maxLength);
    MSLIB_API void MSLIB_CALL msBone_GetParentName(msBone* bone, char* parentName, int maxLength);
    MSLIB_API int MSLIB_CALL msBone_GetFlags(msBone* bone);
    MSLIB_API void MSLIB_CALL msBone_GetPosition(msBone* bone, msVec3 position);
    MSLIB_API void MSLIB_CALL msBone_GetRotation(msBone* bone, msVec3 rotation);
    MSLIB_API int MSLIB_CALL msBone_GetPositionKeyCount(msBone* bone);
    MSLIB_API msPositionKey* MSLIB_CALL msBone_GetPositionKeyAt(msBone* bone, int index);
    MSLIB_API int MSLIB_CALL msBone_GetRotationKeyCount(msBone* bone);
    MSLIB_API msRotationKey* MSLIB_CALL msBone_GetRotationKeyAt(msBone* bone, int index);
    MSLIB_API int MSLIB_CALL msModel_GetTotalFrames(msModel* model);
    MSLIB_API int MSLIB_CALL msModel_GetFrame(msModel* model);
    // The comment's length; with a buffer, also the comment cut to `maxLength` - 1 bytes and a
    // zero.
    MSLIB_API int MSLIB_CALL msModel_GetComment(msModel* model, char* comment, int maxLength);
    // Slot k (0 to 2) as the setters number them; -1 and 0 for a slot out of range.
    MSLIB_API int MSLIB_CALL msVertexEx_GetBoneIndices(msVertexEx* vertex, int slot);
    MSLIB_API int MSLIB_CALL msVertexEx_GetBoneWeights(msVertexEx* vertex, int slot);
    // The vertex's free word, for whoever made the model; the library keeps one, at index 0 (the
    // setter returns the word stored, 0 for another index).
    MSLIB_API unsigned int MSLIB_CALL msVertexEx_SetExtra(msVertexEx* vertex, int index,
                                                          unsigned int extra);
    MSLIB_API unsigned int MSLIB_CALL msVertexEx_GetExtra(msVertexEx* vertex, int index);

#ifdef __cplusplus
}
#endif

#endif
