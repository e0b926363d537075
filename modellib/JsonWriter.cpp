// The one JSON form of a host model, built in a single buffer and written with a single write so
// that every host produces the same bytes, quickly, for models of tens of thousands of vertices.
#include "modellib/Handles.h"
#include "modellib/msHost.h"
#include "json/JsonOut.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <type_traits>

namespace
{

template <class T, std::size_t N> void Array(CJsonOut& json, const std::array<T, N>& values)
{
    json.BeginArray();
    for (const T value : values)
    {
        if constexpr (std::is_floating_point_v<T>)
            json.Real(value);
        else
            json.Number(static_cast<std::int64_t>(value));
    }
    json.EndArray();
}

template <class T> void Integer(CJsonOut& json, T value)
{
    json.Number(static_cast<std::int64_t>(value));
}

std::size_t ExpectedSize(const HostModel& model)
{
    std::size_t size = 64 + model.materials.size() * 128;
    for (const HostMesh& mesh : model.meshes)
        size += 128 + mesh.name.size() + mesh.vertices.size() * 96 + mesh.normals.size() * 40 +
                mesh.triangles.size() * 64;
    for (const HostBone& bone : model.bones)
        size += 256 + (bone.positionKeys.size() + bone.rotationKeys.size()) * 64;
    return size + model.comment.size() * 2;
}

void WriteMaterial(CJsonOut& json, const HostMaterial& material)
{
    json.BeginObject();
    json.Key("name").Bytes(material.name);
    Array(json.Key("diffuse"), material.diffuse);
    json.Key("diffuseTexture").Bytes(material.diffuseTexture);
    json.EndObject();
}

// `ex` is null for a vertex shown without its extension.
void WriteVertex(CJsonOut& json, const HostVertex& vertex, const HostVertexEx* ex)
{
    json.BeginObject();
    Integer(json.Key("flags"), vertex.flags);
    Array(json.Key("position"), vertex.position);
    Array(json.Key("texCoords"), vertex.texCoords);
    // The bone index is a signed byte whatever the signedness of char on this platform.
    Integer(json.Key("boneIndex"), static_cast<signed char>(vertex.boneIndex));
    if (ex)
    {
        Array(json.Key("boneIndices"), ex->boneIndices);
        Array(json.Key("boneWeights"), ex->boneWeights);
    }
    json.EndObject();
}

void WriteTriangle(CJsonOut& json, const HostTriangle& triangle)
{
    json.BeginObject();
    Array(json.Key("vertexIndices"), triangle.vertexIndices);
    Array(json.Key("normalIndices"), triangle.normalIndices);
    json.EndObject();
}

template <class Container, class WriteOne>
void WriteList(CJsonOut& json, const Container& elements, WriteOne writeOne)
{
    json.BeginArray();
    for (const auto& element : elements)
        writeOne(json, element);
    json.EndArray();
}

void WriteMesh(CJsonOut& json, const HostMesh& mesh, bool withEx)
{
    json.BeginObject();
    json.Key("name").Bytes(mesh.name);
    Integer(json.Key("flags"), mesh.flags);
    Integer(json.Key("materialIndex"), mesh.materialIndex);
    static const HostVertexEx plain;
    std::size_t index = 0;
    WriteList(json.Key("vertices"), mesh.vertices,
              [&](CJsonOut& out, const HostVertex& vertex)
              {
                  const HostVertexEx* ex = nullptr;
                  if (withEx)
                      ex = index < mesh.vertexEx.size() ? &mesh.vertexEx[index] : &plain;
                  ++index;
                  WriteVertex(out, vertex, ex);
              });
    WriteList(json.Key("normals"), mesh.normals,
              [](CJsonOut& out, const std::array<float, 3>& normal) { Array(out, normal); });
    WriteList(json.Key("triangles"), mesh.triangles, WriteTriangle);
    json.EndObject();
}

void WriteKey(CJsonOut& json, const HostKey& key)
{
    json.BeginObject();
    json.Key("frame").Real(key.frame);
    Array(json.Key("value"), key.value);
    json.EndObject();
}

void WriteBone(CJsonOut& json, const HostBone& bone)
{
    json.BeginObject();
    json.Key("name").Bytes(bone.name);
    json.Key("parent").Bytes(bone.parentName);
    Integer(json.Key("flags"), bone.flags);
    Array(json.Key("position"), bone.position);
    Array(json.Key("rotation"), bone.rotation);
    WriteList(json.Key("positionKeys"), bone.positionKeys, WriteKey);
    WriteList(json.Key("rotationKeys"), bone.rotationKeys, WriteKey);
    json.EndObject();
}

// A model that no joint function touched keeps the JSON of a model without joints.
bool ShowsJoints(const HostModel& model)
{
    if (model.animated)
        return true;
    // An extension only read (made at its defaults by msMesh_GetVertexExAt) changes nothing.
    const HostVertexEx plain;
    for (const HostMesh& mesh : model.meshes)
        for (const HostVertexEx& ex : mesh.vertexEx)
            if (ex.boneIndices != plain.boneIndices || ex.boneWeights != plain.boneWeights)
                return true;
    return false;
}

void WriteJoints(CJsonOut& json, const HostModel& model)
{
    WriteList(json.Key("bones"), model.bones, WriteBone);
    Integer(json.Key("totalFrames"), model.totalFrames);
    Integer(json.Key("frame"), model.frame);
    json.Key("comment").Bytes(model.comment);
}

} // namespace

std::string msHost_JsonText(const msModel* model)
{
    const HostModel& host = msHost_View(model);
    const bool joints = ShowsJoints(host);
    std::string text;
    text.reserve(ExpectedSize(host));
    CJsonOut json(text, CJsonOut::Layout::kCompact);
    json.BeginObject();
    WriteList(json.Key("materials"), host.materials, WriteMaterial);
    WriteList(json.Key("meshes"), host.meshes,
              [=](CJsonOut& out, const HostMesh& mesh) { WriteMesh(out, mesh, joints); });
    if (joints)
        WriteJoints(json, host);
    json.EndObject();
    return text;
}

extern "C"
{

    MSLIB_API int MSLIB_CALL msHost_WriteJson(const msModel* model, const char* path)
    {
        if (model == nullptr || path == nullptr)
            return 0;
        const std::string text = msHost_JsonText(model);
        std::FILE* file = std::fopen(path, "wb");
        if (file == nullptr)
            return 0;
        const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        int reason = errno;
        const bool closed = std::fclose(file) == 0;
        if (written && closed)
            return 1;
        reason = written ? errno : reason;
        // A truncated file would read as a damaged model; better no file than a wrong one. A
        // device or a link named as the output is not ours to remove.
        std::error_code error;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)))
            std::remove(path);
        // The caller tells the user why, from errno.
        errno = reason;
        return 0;
    }

} // extern "C"
