// The one JSON form of a host model, built in a single buffer and written with a single write so
// that every host produces the same bytes, quickly, for models of tens of thousands of vertices.
#include "modellib/Handles.h"
#include "modellib/msHost.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <type_traits>

namespace
{

class JsonText
{
public:
    explicit JsonText(std::size_t expectedSize) { m_text.reserve(expectedSize); }

    std::string Take() { return std::move(m_text); }

    void Raw(std::string_view text) { m_text.append(text); }

    void Integer(long value)
    {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        m_text.append(digits, result.ptr);
    }

    // Shortest text that reads back as the same float, always recognisable as a real number.
    void Float(float value)
    {
        if (!std::isfinite(value))
        {
            m_text.append("null");
            return;
        }
        char digits[48];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        const std::string_view text(digits, static_cast<std::size_t>(result.ptr - digits));
        m_text.append(text);
        if (text.find_first_of(".e") == std::string_view::npos)
            m_text.append(".0");
    }

    template <class T, std::size_t N> void Array(const std::array<T, N>& values)
    {
        m_text.push_back('[');
        for (std::size_t i = 0; i < N; ++i)
        {
            if (i > 0)
                m_text.push_back(',');
            if constexpr (std::is_floating_point_v<T>)
                Float(values[i]);
            else
                Integer(values[i]);
        }
        m_text.push_back(']');
    }

    // Bytes outside printable ASCII become \u00XX, each byte read as the character of its number.
    void String(const std::string& bytes)
    {
        static constexpr char hex[] = "0123456789abcdef";
        m_text.push_back('"');
        for (const char c : bytes)
        {
            const auto byte = static_cast<unsigned char>(c);
            if (byte == '"' || byte == '\\')
            {
                m_text.push_back('\\');
                m_text.push_back(c);
            }
            else if (byte < 0x20 || byte > 0x7E)
            {
                const char escape[] = {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 0xF]};
                m_text.append(escape, sizeof escape);
            }
            else
            {
                m_text.push_back(c);
            }
        }
        m_text.push_back('"');
    }

private:
    std::string m_text;
};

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

void WriteMaterial(JsonText& json, const HostMaterial& material)
{
    json.Raw("{\"name\":");
    json.String(material.name);
    json.Raw(",\"diffuse\":");
    json.Array(material.diffuse);
    json.Raw(",\"diffuseTexture\":");
    json.String(material.diffuseTexture);
    json.Raw("}");
}

void WriteVertexEx(JsonText& json, const HostVertexEx& ex)
{
    json.Raw(",\"boneIndices\":");
    json.Array(ex.boneIndices);
    json.Raw(",\"boneWeights\":");
    json.Array(ex.boneWeights);
}

// `ex` is null for a vertex shown without its extension.
void WriteVertex(JsonText& json, const HostVertex& vertex, const HostVertexEx* ex)
{
    json.Raw("{\"flags\":");
    json.Integer(vertex.flags);
    json.Raw(",\"position\":");
    json.Array(vertex.position);
    json.Raw(",\"texCoords\":");
    json.Array(vertex.texCoords);
    json.Raw(",\"boneIndex\":");
    // The bone index is a signed byte whatever the signedness of char on this platform.
    json.Integer(static_cast<signed char>(vertex.boneIndex));
    if (ex)
        WriteVertexEx(json, *ex);
    json.Raw("}");
}

void WriteTriangle(JsonText& json, const HostTriangle& triangle)
{
    json.Raw("{\"vertexIndices\":");
    json.Array(triangle.vertexIndices);
    json.Raw(",\"normalIndices\":");
    json.Array(triangle.normalIndices);
    json.Raw("}");
}

template <class Container, class WriteOne>
void WriteList(JsonText& json, const Container& elements, WriteOne writeOne)
{
    json.Raw("[");
    bool first = true;
    for (const auto& element : elements)
    {
        if (!first)
            json.Raw(",");
        first = false;
        writeOne(json, element);
    }
    json.Raw("]");
}

void WriteMesh(JsonText& json, const HostMesh& mesh, bool withEx)
{
    json.Raw("{\"name\":");
    json.String(mesh.name);
    json.Raw(",\"flags\":");
    json.Integer(mesh.flags);
    json.Raw(",\"materialIndex\":");
    json.Integer(mesh.materialIndex);
    json.Raw(",\"vertices\":");
    static const HostVertexEx plain;
    std::size_t index = 0;
    WriteList(json, mesh.vertices,
              [&](JsonText& out, const HostVertex& vertex)
              {
                  const HostVertexEx* ex = nullptr;
                  if (withEx)
                      ex = index < mesh.vertexEx.size() ? &mesh.vertexEx[index] : &plain;
                  ++index;
                  WriteVertex(out, vertex, ex);
              });
    json.Raw(",\"normals\":");
    WriteList(json, mesh.normals,
              [](JsonText& out, const std::array<float, 3>& normal) { out.Array(normal); });
    json.Raw(",\"triangles\":");
    WriteList(json, mesh.triangles, WriteTriangle);
    json.Raw("}");
}

void WriteKey(JsonText& json, const HostKey& key)
{
    json.Raw("{\"frame\":");
    json.Float(key.frame);
    json.Raw(",\"value\":");
    json.Array(key.value);
    json.Raw("}");
}

void WriteBone(JsonText& json, const HostBone& bone)
{
    json.Raw("{\"name\":");
    json.String(bone.name);
    json.Raw(",\"parent\":");
    json.String(bone.parentName);
    json.Raw(",\"flags\":");
    json.Integer(bone.flags);
    json.Raw(",\"position\":");
    json.Array(bone.position);
    json.Raw(",\"rotation\":");
    json.Array(bone.rotation);
    json.Raw(",\"positionKeys\":");
    WriteList(json, bone.positionKeys, WriteKey);
    json.Raw(",\"rotationKeys\":");
    WriteList(json, bone.rotationKeys, WriteKey);
    json.Raw("}");
}

// A model that no joint function touched keeps the JSON of a model without joints.
bool ShowsJoints(const HostModel& model)
{
    if (model.animated)
        return true;
    for (const HostMesh& mesh : model.meshes)
        if (!mesh.vertexEx.empty())
            return true;
    return false;
}

void WriteJoints(JsonText& json, const HostModel& model)
{
    json.Raw(",\"bones\":");
    WriteList(json, model.bones, WriteBone);
    json.Raw(",\"totalFrames\":");
    json.Integer(model.totalFrames);
    json.Raw(",\"frame\":");
    json.Integer(model.frame);
    json.Raw(",\"comment\":");
    json.String(model.comment);
}

} // namespace

std::string msHost_JsonText(const msModel* model)
{
    const HostModel& host = msHost_View(model);
    const bool joints = ShowsJoints(host);
    JsonText json(ExpectedSize(host));
    json.Raw("{\"materials\":");
    WriteList(json, host.materials, WriteMaterial);
    json.Raw(",\"meshes\":");
    WriteList(json, host.meshes,
              [=](JsonText& out, const HostMesh& mesh) { WriteMesh(out, mesh, joints); });
    if (joints)
        WriteJoints(json, host);
    json.Raw("}\n");
    return json.Take();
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
