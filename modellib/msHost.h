// What a host needs of the model library besides the functions the plug-in calls: creating and
// freeing a model, counting its parts, reserving room, and writing it out as JSON.
#ifndef VORNICK_MODELLIB_MSHOST_H
#define VORNICK_MODELLIB_MSHOST_H

#include "host/msLib.h"

#ifdef __cplusplus
extern "C"
{
#endif

    MSLIB_API msModel* MSLIB_CALL msHost_CreateModel(void);
    MSLIB_API void MSLIB_CALL msHost_FreeModel(msModel* model);

    MSLIB_API int MSLIB_CALL msHost_GetMaterialCount(const msModel* model);
    MSLIB_API int MSLIB_CALL msHost_GetMeshCount(const msModel* model);
    MSLIB_API int MSLIB_CALL msHost_GetVertexCount(const msMesh* mesh);
    MSLIB_API int MSLIB_CALL msHost_GetNormalCount(const msMesh* mesh);
    MSLIB_API int MSLIB_CALL msHost_GetTriangleCount(const msMesh* mesh);

    // A hint that the mesh will grow to these sizes, so that adding its parts one by one does not
    // reallocate; counts at or below the current size, and requests the memory cannot meet, change
    // nothing.
    MSLIB_API void MSLIB_CALL msHost_ReserveMesh(msMesh* mesh, int vertices, int normals,
                                                 int triangles);

    // Writes the model as JSON to the file at `path`, replacing it; 1 when every byte was written,
    // 0 when the file could not be created or written (no partial file is left behind).
    MSLIB_API int MSLIB_CALL msHost_WriteJson(const msModel* model, const char* path);

#ifdef __cplusplus
}
#endif

#endif
