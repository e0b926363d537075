// The host's own side of the model library: the life of a model, its counts, and reserving room.
#include "modellib/Handles.h"
#include "modellib/msHost.h"

#include <cstddef>
#include <memory>
#include <new>
#include <stdexcept>

namespace
{

int CountOf(std::size_t size)
{
    return static_cast<int>(size);
}

template <class Container> void Reserve(Container& elements, int count)
{
    if (count > 0)
        elements.reserve(static_cast<std::size_t>(count));
}

} // namespace

const HostModel& msHost_View(const msModel* model)
{
    static const HostModel empty;
    const HostModel* host = FromHandle(model);
    return host != nullptr ? *host : empty;
}

extern "C"
{

    MSLIB_API msModel* MSLIB_CALL msHost_CreateModel(void)
    {
        // The C caller owns the model until it hands it back to msHost_FreeModel.
        return ToHandle<msModel>(std::make_unique<HostModel>().release());
    }

    MSLIB_API void MSLIB_CALL msHost_FreeModel(msModel* model)
    {
        std::unique_ptr<HostModel> owned(FromHandle(model));
    }

    MSLIB_API int MSLIB_CALL msHost_GetMaterialCount(const msModel* model)
    {
        return CountOf(msHost_View(model).materials.size());
    }

    MSLIB_API int MSLIB_CALL msHost_GetMeshCount(const msModel* model)
    {
        return CountOf(msHost_View(model).meshes.size());
    }

    MSLIB_API int MSLIB_CALL msHost_GetVertexCount(const msMesh* mesh)
    {
        const HostMesh* host = FromHandle(mesh);
        return host != nullptr ? CountOf(host->vertices.size()) : 0;
    }

    MSLIB_API int MSLIB_CALL msHost_GetNormalCount(const msMesh* mesh)
    {
        const HostMesh* host = FromHandle(mesh);
        return host != nullptr ? CountOf(host->normals.size()) : 0;
    }

    MSLIB_API int MSLIB_CALL msHost_GetTriangleCount(const msMesh* mesh)
    {
        const HostMesh* host = FromHandle(mesh);
        return host != nullptr ? CountOf(host->triangles.size()) : 0;
    }

    MSLIB_API void MSLIB_CALL msHost_ReserveMesh(msMesh* mesh, int vertices, int normals,
                                                 int triangles)
    {
        HostMesh* host = FromHandle(mesh);
        if (host == nullptr)
            return;
        // Only a hint: a request the memory cannot meet leaves the mesh to grow as it goes.
        try
        {
            Reserve(host->vertices, vertices);
            Reserve(host->normals, normals);
            Reserve(host->triangles, triangles);
        }
        catch (const std::bad_alloc&)
        {
        }
        catch (const std::length_error&)
        {
        }
    }

} // extern "C"
