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
extern "C" {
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
// Slot 0 weighs the vertex's own bone, slots 1 and 2 the first two extra bones, in hundredths; the
// last extra bone takes what they leave of 100.
MSLIB_API int MSLIB_CALL msVertexEx_SetBoneWeights(msVertexEx* vertex, int slot, int weight);
MSLIB_API int MSLIB_CALL msModel_SetTotalFrames(msModel* model, int totalFrames);
MSLIB_API int MSLIB_CALL msModel_SetFrame(msModel* model, int frame);
MSLIB_API void MSLIB_CALL msModel_SetComment(msModel* model, const char* comment);

#ifdef __cplusplus
}
#endif

#endif
