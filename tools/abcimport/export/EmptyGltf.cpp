/*
 * Builds glTF text by hand for a model that has nodes and materials but no triangles, then writes
 * it plain or inside a GLB container. The root is node 0 and takes its name from the file name;
 * the meshes follow as empty nodes in model order. The writer gets the JSON text first, wraps it
 * when binary output is asked for, and opens the file last. HasTriangles lets a caller decide
 * whether this path applies.
 */
#include "tools/abcimport/export/EmptyGltf.h"

#include "tools/abcimport/text/JsonOut.h"
#include "tools/abcimport/text/NameText.h"

#include <cstdint>
#include <fstream>
#include <sstream>

bool HasTriangles(const HostModel& model)
{
    for (const HostMesh& mesh : model.meshes)
    {
        if (!mesh.triangles.empty())
            return true;
    }
    return false;
}

std::string EmptyGltfJson(const HostModel& model, const std::string& rootName)
{
    std::ostringstream out;
    JsonOut json(out);
    json.BeginObject();
    json.Key("asset").BeginObject().Key("version").String("2.0");
    json.Key("generator").String("abcimport").EndObject();
    json.Key("scene").Number(std::int64_t{0});
    json.Key("scenes").BeginArray().BeginObject().Key("nodes").BeginArray();
    json.Number(std::int64_t{0}).EndArray().EndObject().EndArray();
    json.Key("nodes").BeginArray();
    json.BeginObject().Key("name").String(FileNameToUtf8(rootName));
    // glTF forbids an empty children array, so a model without meshes leaves the key out; the
    // materials below are treated the same way.
    if (!model.meshes.empty())
    {
        json.Key("children").BeginArray();
        // The root holds index 0, so mesh i is node i + 1: three meshes give children 1, 2 and 3.
        for (std::size_t i = 0; i < model.meshes.size(); ++i)
            json.Number(static_cast<std::int64_t>(i + 1));
        json.EndArray();
    }
    json.EndObject();
    for (const HostMesh& mesh : model.meshes)
        json.BeginObject().Key("name").String(BytesToUtf8(mesh.name)).EndObject();
    json.EndArray();
    if (!model.materials.empty())
    {
        json.Key("materials").BeginArray();
        for (const HostMaterial& material : model.materials)
        {
            json.BeginObject().Key("name").String(BytesToUtf8(material.name));
            json.Key("pbrMetallicRoughness").BeginObject().Key("baseColorFactor").BeginArray();
            for (const float channel : material.diffuse)
                json.Number(channel);
            // glTF takes a missing metallicFactor as 1, fully metallic, so the zero has to be
            // written out.
            json.EndArray().Key("metallicFactor").Number(0.0).EndObject();
            json.EndObject();
        }
        json.EndArray();
    }
    json.EndObject();
    return out.str();
}

namespace
{

// Least significant byte first, as GLB requires, whatever the byte order of the machine.
void PutU32(std::string& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A GLB holding only its JSON chunk, padded with blanks to a multiple of four bytes.
std::string Glb(std::string json)
{
    // The outer remainder keeps a length that already fits: 10 bytes gain two blanks, 12 gain
    // none.
    json.append((4 - json.size() % 4) % 4, ' ');
    std::string bytes = "glTF";
    PutU32(bytes, 2);
    // The total counts the 12-byte file header and the 8-byte chunk header too: 40 bytes of JSON
    // give 60.
    PutU32(bytes, static_cast<std::uint32_t>(12 + 8 + json.size()));
    PutU32(bytes, static_cast<std::uint32_t>(json.size()));
    bytes += "JSON";
    return bytes + json;
}

} // namespace

bool WriteEmptyGltf(const HostModel& model, const std::string& rootName, const std::string& path,
                    bool binary)
{
    const std::string json = EmptyGltfJson(model, rootName);
    const std::string bytes = binary ? Glb(json) : json;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a failure there also shows in the state returned.
    out.close();
    return static_cast<bool>(out);
}
