// The functions the plug-in calls to fill a host model. Every add appends and returns the new
// element's index; a null handle, a null argument or an index out of range changes nothing.
#include "modellib/Handles.h"

#include <algorithm>
#include <cstddef>

namespace
{

// Runs `change` on the struct behind a handle, if there is one.
template <class Handle, class Edit> void Change(Handle* handle, Edit change)
{
    // FromHandle only casts, so null is the one bad handle noticed here. Any other must come from
    // this library and still point to a live element.
    if (auto* host = FromHandle(handle))
        change(*host);
}

// A mesh's parts arrive one at a time, so an array that is full takes room for many more at once:
// a mesh of a few hundred vertices is then moved twice or three times, not nine.
template <class List> void MakeRoomForOne(List& elements)
{
    // True for the vectors of a mesh. The deques of a model have no capacity() and skip this; they
    // grow at the end without moving what they hold.
    if constexpr (requires { elements.capacity(); })
    {
        constexpr std::size_t kFirstRoom = 64;
        // Also true of a new list, where both are 0 and the room becomes 64. After that it
        // doubles: 300 vertices go through 64, 128, 256 and 512, and the elements are moved three
        // times. Room reserved beforehand by msHost_ReserveMesh is used up first.
        if (elements.size() == elements.capacity())
            elements.reserve(std::max(kFirstRoom, 2 * elements.capacity()));
    }
}

// Appends to one list of the owner and returns the new index, or -1 for a null owner.
template <class Handle, class List> int Append(Handle* owner, List HostOf<Handle>::type::*list)
{
    auto* host = FromHandle(owner);
    if (host == nullptr)
        return -1;
    // Must come before emplace_back, which would otherwise grow a full vector by the library's own
    // steps. The new element starts with the defaults of its struct, such as a materialIndex of
    // -1, and a normal starts as zeros.
    MakeRoomForOne(host->*list);
    (host->*list).emplace_back();
    return static_cast<int>((host->*list).size() - 1);
}

// The return type is spelled out because plain `auto` cannot be deduced from both nullptr and a
// pointer. The expression in decltype is never run, so an empty list is no problem.
template <class List> auto ElementAt(List& elements, int index) -> decltype(&elements[0])
{
    if (index < 0 || static_cast<std::size_t>(index) >= elements.size())
        return nullptr;
    return &elements[static_cast<std::size_t>(index)];
}

// HostOf ties the handle type to the struct that owns the list, so a list of another struct does
// not compile. An index out of range comes back from ElementAt as null and passes through ToHandle
// as null. Handles into a mesh's vectors last only until an add makes the vector grow; those to
// meshes and materials outlast further adds.
template <class Element, class Handle, class List>
Element* HandleAt(Handle* owner, List HostOf<Handle>::type::*list, int index)
{
    auto* host = FromHandle(owner);
    return host != nullptr ? ToHandle<Element>(ElementAt(host->*list, index)) : nullptr;
}

// The text is copied, so the caller may free its own afterwards. An empty string clears the name,
// while null keeps it.
void CopyName(std::string& target, const char* name)
{
    if (name != nullptr)
        target = name;
}

// The target sets the count: four floats for a diffuse colour, two for texture coordinates, three
// for a position. The caller's array must hold at least that many.
template <std::size_t N, class T> void CopyArray(std::array<T, N>& target, const T* values)
{
    if (values != nullptr)
        std::copy_n(values, N, target.begin());
}

} // namespace

extern "C"
{

    MSLIB_API void MSLIB_CALL msModel_Destroy(msModel* model)
    {
        // Empties the model but keeps the struct itself, so the model's handle can be filled again
        // and still has to go to msHost_FreeModel. Handles to its meshes, materials and bones end
        // here. The animated mark is cleared too.
        Change(model, [](HostModel& host) { host = HostModel{}; });
    }

    MSLIB_API int MSLIB_CALL msModel_AddMaterial(msModel* model)
    {
        return Append(model, &HostModel::materials);
    }

    MSLIB_API msMaterial* MSLIB_CALL msModel_GetMaterialAt(msModel* model, int index)
    {
        return HandleAt<msMaterial>(model, &HostModel::materials, index);
    }

    MSLIB_API void MSLIB_CALL msMaterial_SetName(msMaterial* material, const char* name)
    {
        Change(material, [=](HostMaterial& host) { CopyName(host.name, name); });
    }

    MSLIB_API void MSLIB_CALL msMaterial_SetDiffuse(msMaterial* material, msVec4 diffuse)
    {
        Change(material, [=](HostMaterial& host) { CopyArray(host.diffuse, diffuse); });
    }

    MSLIB_API void MSLIB_CALL msMaterial_SetDiffuseTexture(msMaterial* material, const char* name)
    {
        Change(material, [=](HostMaterial& host) { CopyName(host.diffuseTexture, name); });
    }

    MSLIB_API int MSLIB_CALL msModel_AddMesh(msModel* model)
    {
        return Append(model, &HostModel::meshes);
    }

    MSLIB_API msMesh* MSLIB_CALL msModel_GetMeshAt(msModel* model, int index)
    {
        return HandleAt<msMesh>(model, &HostModel::meshes, index);
    }

    MSLIB_API void MSLIB_CALL msMesh_SetName(msMesh* mesh, const char* name)
    {
        Change(mesh, [=](HostMesh& host) { CopyName(host.name, name); });
    }

    MSLIB_API void MSLIB_CALL msMesh_SetFlags(msMesh* mesh, unsigned char flags)
    {
        Change(mesh, [=](HostMesh& host) { host.flags = flags; });
    }

    MSLIB_API void MSLIB_CALL msMesh_SetMaterialIndex(msMesh* mesh, int index)
    {
        // Not checked against the materials, so a mesh may name one that is added later.
        Change(mesh, [=](HostMesh& host) { host.materialIndex = index; });
    }

    MSLIB_API int MSLIB_CALL msMesh_AddVertex(msMesh* mesh)
    {
        return Append(mesh, &HostMesh::vertices);
    }

    MSLIB_API msVertex* MSLIB_CALL msMesh_GetVertexAt(msMesh* mesh, int index)
    {
        return HandleAt<msVertex>(mesh, &HostMesh::vertices, index);
    }

    MSLIB_API void MSLIB_CALL msVertex_SetFlags(msVertex* vertex, unsigned char flags)
    {
        Change(vertex, [=](HostVertex& host) { host.flags = flags; });
    }

    MSLIB_API void MSLIB_CALL msVertex_SetVertex(msVertex* vertex, msVec3 position)
    {
        Change(vertex, [=](HostVertex& host) { CopyArray(host.position, position); });
    }

    MSLIB_API void MSLIB_CALL msVertex_SetBoneIndex(msVertex* vertex, char boneIndex)
    {
        // Does not mark the model as animated: the JSON shows this index for every vertex, with or
        // without joints.
        Change(vertex, [=](HostVertex& host) { host.boneIndex = boneIndex; });
    }

    MSLIB_API void MSLIB_CALL msVertex_SetTexCoords(msVertex* vertex, msVec2 texCoords)
    {
        Change(vertex, [=](HostVertex& host) { CopyArray(host.texCoords, texCoords); });
    }

    MSLIB_API int MSLIB_CALL msMesh_AddVertexNormal(msMesh* mesh)
    {
        return Append(mesh, &HostMesh::normals);
    }

    MSLIB_API void MSLIB_CALL msMesh_SetVertexNormalAt(msMesh* mesh, int index, msVec3 normal)
    {
        // Normals have no handle of their own and are set through the mesh by index. The index
        // must have come from an earlier msMesh_AddVertexNormal; otherwise ElementAt gives null
        // and nothing is written.
        Change(mesh,
               [=](HostMesh& host)
               {
                   if (std::array<float, 3>* target = ElementAt(host.normals, index))
                       CopyArray(*target, normal);
               });
    }

    MSLIB_API int MSLIB_CALL msMesh_AddTriangle(msMesh* mesh)
    {
        return Append(mesh, &HostMesh::triangles);
    }

    MSLIB_API msTriangle* MSLIB_CALL msMesh_GetTriangleAt(msMesh* mesh, int index)
    {
        return HandleAt<msTriangle>(mesh, &HostMesh::triangles, index);
    }

    MSLIB_API void MSLIB_CALL msTriangle_SetVertexIndices(msTriangle* triangle, msWord indices[3])
    {
        // As a parameter `indices` is a pointer, so null can arrive and leaves the old values. The
        // numbers are not checked against the vertex list, so triangles may be filled before the
        // vertices.
        Change(triangle, [=](HostTriangle& host) { CopyArray(host.vertexIndices, indices); });
    }

    MSLIB_API void MSLIB_CALL msTriangle_SetNormalIndices(msTriangle* triangle, msWord indices[3])
    {
        // Normals are counted apart from vertices, so a corner may pair vertex 5 with normal 2.
        Change(triangle, [=](HostTriangle& host) { CopyArray(host.normalIndices, indices); });
    }

} // extern "C"
