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

#ifdef __cplusplus
}
#endif

#endif
