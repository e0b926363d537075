/*
 * Serialises a glTF document as JSON text to a stream in one pass. WriteJson opens the root object
 * and walks the document's lists; a shared helper opens an object per item and hands the item to a
 * small writer for its members. Items keep their order, so the indices that tie nodes, meshes,
 * accessors and views together stay valid in the output. Many members that are absent, empty or
 * equal to glTF's default are left out, a negative index standing for absent. The writers share
 * one JSON emitter, so each must close what it opens.
 */
#include "tools/abcimport/gltf/GltfWriter.h"

#include "json/JsonOut.h"

namespace gltf
{
namespace
{

// The switch has no default label, which lets a compiler warn when an enumerator is added without
// a case. A value outside the cases gives SCALAR.
const char* TypeName(AccessorType type)
{
    switch (type)
    {
    case AccessorType::kScalar:
        return "SCALAR";
    case AccessorType::kVec2:
        return "VEC2";
    case AccessorType::kVec3:
        return "VEC3";
    case AccessorType::kVec4:
        return "VEC4";
    case AccessorType::kMat4:
        return "MAT4";
    }
    return "SCALAR";
}

// Names the node property a channel animates, in glTF's spelling; a value outside the cases gives
// translation.
const char* PathName(TargetPath path)
{
    switch (path)
    {
    case TargetPath::kTranslation:
        return "translation";
    case TargetPath::kRotation:
        return "rotation";
    case TargetPath::kScale:
        return "scale";
    case TargetPath::kWeights:
        return "weights";
    }
    return "translation";
}

std::int64_t Int(std::size_t value)
{
    return static_cast<std::int64_t>(value);
}

// Writes `key` and the index, unless it is absent (negative).
void Index(CJsonOut& json, const char* key, int index)
{
    if (index >= 0)
        json.Key(key).Number(std::int64_t{index});
}

// An empty name leaves the member out, as names are optional in glTF.
void Name(CJsonOut& json, const std::string& name)
{
    if (!name.empty())
        json.Key("name").String(name);
}

// An empty span writes neither key nor array, so accessors without bounds and meshes without
// weights need no test at the call.
void Floats(CJsonOut& json, const char* key, std::span<const float> values)
{
    if (values.empty())
        return;
    json.Key(key).BeginArray();
    for (const float value : values)
        json.Number(value);
    json.EndArray();
}

// glTF wants at least one entry in children, scene nodes and joints where they are present, so an
// empty list drops the key as well.
void Ints(CJsonOut& json, const char* key, const std::vector<int>& values)
{
    if (values.empty())
        return;
    json.Key(key).BeginArray();
    for (const int value : values)
        json.Number(std::int64_t{value});
    json.EndArray();
}

// Arrays of the top level are left out when empty, as glTF asks.
template <typename T, typename Write>
void Array(CJsonOut& json, const char* key, const std::vector<T>& items, Write write)
{
    if (items.empty())
        return;
    json.Key(key).BeginArray();
    for (const T& item : items)
    {
        // The braces are written here, so the callback must add members only and leave the object
        // open.
        json.BeginObject();
        write(item);
        json.EndObject();
    }
    json.EndArray();
}

// One object from semantic to accessor index, the form glTF uses both for a primitive's own
// attributes and for each of its morph targets.
void WriteAttributes(CJsonOut& json, const Attributes& attributes)
{
    json.BeginObject();
    for (const Attribute& attribute : attributes)
        json.Key(attribute.semantic).Number(std::int64_t{attribute.accessor});
    json.EndObject();
}

// Absent indices make glTF draw the vertices in order, and an absent material selects its default
// one. No mode is written, which glTF reads as a triangle list.
void WritePrimitive(CJsonOut& json, const Primitive& primitive)
{
    json.BeginObject();
    json.Key("attributes");
    WriteAttributes(json, primitive.attributes);
    Index(json, "indices", primitive.indices);
    Index(json, "material", primitive.material);
    if (!primitive.targets.empty())
    {
        // The order of the targets carries meaning: the mesh's weights and target names pair with
        // them by position.
        json.Key("targets").BeginArray();
        for (const Attributes& target : primitive.targets)
            WriteAttributes(json, target);
        json.EndArray();
    }
    json.EndObject();
}

void WriteMesh(CJsonOut& json, const Mesh& mesh)
{
    Name(json, mesh.name);
    json.Key("primitives").BeginArray();
    for (const Primitive& primitive : mesh.primitives)
        WritePrimitive(json, primitive);
    json.EndArray();
    Floats(json, "weights", mesh.weights);
    if (!mesh.targetNames.empty())
    {
        // glTF has no member of its own for the names of morph targets; a targetNames array in
        // extras is the convention that common importers read.
        json.Key("extras").BeginObject().Key("targetNames").BeginArray();
        for (const std::string& name : mesh.targetNames)
            json.String(name);
        json.EndArray().EndObject();
    }
}

// A transform part that is not set is left out, which glTF takes as identity. A node whose mesh
// index is -1, as for a host mesh without triangles, still appears with its name and its place in
// the tree.
void WriteNode(CJsonOut& json, const Node& node)
{
    Name(json, node.name);
    Ints(json, "children", node.children);
    Index(json, "mesh", node.mesh);
    Index(json, "skin", node.skin);
    if (node.translation)
        Floats(json, "translation", *node.translation);
    if (node.rotation)
        Floats(json, "rotation", *node.rotation);
    if (node.scale)
        Floats(json, "scale", *node.scale);
    Floats(json, "weights", node.weights);
}

void WriteMaterial(CJsonOut& json, const Material& material)
{
    Name(json, material.name);
    json.Key("pbrMetallicRoughness").BeginObject();
    Floats(json, "baseColorFactor", material.baseColorFactor);
    // A texture is referred to by an object, not a bare index. Its texCoord member is left to the
    // default 0, which selects the TEXCOORD_0 attribute.
    if (material.baseColorTexture >= 0)
        json.Key("baseColorTexture")
            .BeginObject()
            .Key("index")
            .Number(std::int64_t{material.baseColorTexture})
            .EndObject();
    json.Key("metallicFactor").Number(material.metallicFactor);
    json.Key("roughnessFactor").Number(material.roughnessFactor);
    json.EndObject();
}

// The component type goes out as a number, so its enumerators must hold glTF's own codes, while
// the element type goes out as a string.
void WriteAccessor(CJsonOut& json, const Accessor& accessor)
{
    Index(json, "bufferView", accessor.bufferView);
    // Zero is glTF's default offset and needs no member.
    if (accessor.byteOffset != 0)
        json.Key("byteOffset").Number(Int(accessor.byteOffset));
    json.Key("componentType").Number(static_cast<std::int64_t>(accessor.componentType));
    if (accessor.normalized)
        json.Key("normalized").Bool(true);
    json.Key("count").Number(Int(accessor.count));
    json.Key("type").String(TypeName(accessor.type));
    // Bounds appear only on accessors that carry them; glTF demands them for POSITION.
    Floats(json, "min", accessor.min);
    Floats(json, "max", accessor.max);
}

// A channel names its sampler by position in this animation's own list, not in the document's
// texture samplers, so the two lists written here must keep their order.
void WriteAnimation(CJsonOut& json, const Animation& animation)
{
    Name(json, animation.name);
    json.Key("samplers").BeginArray();
    for (const AnimationSampler& sampler : animation.samplers)
    {
        json.BeginObject();
        // Both are accessor indices: the input holds the key times, the output the values at those
        // times.
        json.Key("input").Number(std::int64_t{sampler.input});
        json.Key("output").Number(std::int64_t{sampler.output});
        json.Key("interpolation")
            .String(sampler.interpolation == Interpolation::kStep ? "STEP" : "LINEAR");
        json.EndObject();
    }
    json.EndArray();
    json.Key("channels").BeginArray();
    for (const AnimationChannel& channel : animation.channels)
    {
        json.BeginObject();
        json.Key("sampler").Number(std::int64_t{channel.sampler});
        json.Key("target").BeginObject();
        json.Key("node").Number(std::int64_t{channel.node});
        json.Key("path").String(PathName(channel.path));
        json.EndObject();
        json.EndObject();
    }
    json.EndArray();
    // The key strings are the last member and both arrays above are closed, so returning here
    // leaves nothing open.
    if (animation.keyStrings.empty())
        return;
    json.Key("extras").BeginObject().Key("keyStrings").BeginArray();
    // A key at time 0.5 with the text step becomes an object with time 0.5 and text "step".
    for (const KeyString& key : animation.keyStrings)
        json.BeginObject().Key("time").Number(key.time).Key("text").String(key.text).EndObject();
    json.EndArray().EndObject();
}

} // namespace

void WriteJson(const Document& document, const std::string* bufferUri, std::ostream& out)
{
    // The lambdas below capture this one emitter by reference, so the calls must run in the order
    // the text is to have.
    CJsonOut json(out);
    json.BeginObject();
    json.Key("asset").BeginObject().Key("version").String("2.0");
    json.Key("generator").String(document.generator).EndObject();
    Index(json, "scene", document.scene);
    Array(json, "scenes", document.scenes,
          [&](const Scene& scene)
          {
              Name(json, scene.name);
              Ints(json, "nodes", scene.nodes);
          });
    Array(json, "nodes", document.nodes, [&](const Node& node) { WriteNode(json, node); });
    Array(json, "meshes", document.meshes, [&](const Mesh& mesh) { WriteMesh(json, mesh); });
    Array(json, "materials", document.materials,
          [&](const Material& material) { WriteMaterial(json, material); });
    Array(json, "textures", document.textures,
          [&](const Texture& texture)
          {
              Index(json, "sampler", texture.sampler);
              Index(json, "source", texture.source);
          });
    Array(json, "samplers", document.samplers,
          [&](const Sampler& sampler)
          {
              json.Key("magFilter").Number(std::int64_t{sampler.magFilter});
              json.Key("minFilter").Number(std::int64_t{sampler.minFilter});
              json.Key("wrapS").Number(std::int64_t{sampler.wrapS});
              json.Key("wrapT").Number(std::int64_t{sampler.wrapT});
          });
    Array(json, "images", document.images,
          [&](const Image& image)
          {
              // An image comes either from a URI or from a view of the buffer with its MIME type;
              // the tests let each kind write just its own members.
              Name(json, image.name);
              if (!image.uri.empty())
                  json.Key("uri").String(image.uri);
              Index(json, "bufferView", image.bufferView);
              if (!image.mimeType.empty())
                  json.Key("mimeType").String(image.mimeType);
          });
    Array(json, "skins", document.skins,
          [&](const Skin& skin)
          {
              Name(json, skin.name);
              // Without this accessor glTF takes identity matrices; with it, matrix i belongs to
              // entry i of the joints.
              Index(json, "inverseBindMatrices", skin.inverseBindMatrices);
              Index(json, "skeleton", skin.skeleton);
              Ints(json, "joints", skin.joints);
          });
    Array(json, "animations", document.animations,
          [&](const Animation& animation) { WriteAnimation(json, animation); });
    Array(json, "accessors", document.accessors,
          [&](const Accessor& accessor) { WriteAccessor(json, accessor); });
    Array(json, "bufferViews", document.bufferViews,
          [&](const BufferView& view)
          {
              // The document holds a single buffer, so each view refers to index 0.
              json.Key("buffer").Number(std::int64_t{0});
              if (view.byteOffset != 0)
                  json.Key("byteOffset").Number(Int(view.byteOffset));
              json.Key("byteLength").Number(Int(view.byteLength));
              // A stride of zero stands for tightly packed elements, which glTF expresses by
              // leaving the member out.
              if (view.byteStride != 0)
                  json.Key("byteStride").Number(std::int64_t{view.byteStride});
              // Views that are neither vertex nor index data, such as embedded pictures, have no
              // target.
              if (view.target != BufferTarget::kNone)
                  json.Key("target").Number(static_cast<std::int64_t>(view.target));
          });
    // glTF does not allow a buffer of zero bytes, so an empty one leaves out the whole list.
    if (!document.buffer.empty())
    {
        json.Key("buffers").BeginArray().BeginObject();
        json.Key("byteLength").Number(Int(document.buffer.size()));
        // A null URI leaves the member out, which is how glTF marks the buffer held in the binary
        // chunk of a GLB.
        if (bufferUri)
            json.Key("uri").String(*bufferUri);
        json.EndObject().EndArray();
    }
    json.EndObject();
}

} // namespace gltf
