/*
 * Scales a finished document in place by editing the floats in its buffer, the accessors' bounds
 * and the nodes' translations. It first collects the accessors that hold lengths into sets, then
 * scales each one. Vectors are scaled in all three components, matrices only in their translation.
 * Calls compound: a second one multiplies again.
 */
#include "tools/abcimport/gltf/GltfScale.h"

#include <set>

namespace gltf
{
namespace
{

// Accessors that are not float or have no view are left alone. Components must lie below the
// type's component count, or the writes would land outside the element.
void ScaleFloats(Document& document, int accessorIndex, float factor,
                 std::initializer_list<int> components)
{
    Accessor& accessor = document.accessors[static_cast<std::size_t>(accessorIndex)];
    if (accessor.componentType != ComponentType::kFloat || accessor.bufferView < 0)
        return;
    const BufferView& view = document.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    const auto width = static_cast<std::size_t>(ComponentCount(accessor.type));
    // A VEC3 without a stride takes 12 bytes, so component 1 of element 2 lies at 2 * 12 + 4 = 28.
    const std::size_t stride = view.byteStride ? view.byteStride : width * sizeof(float);
    std::uint8_t* first = document.buffer.data() + view.byteOffset + accessor.byteOffset;
    for (std::size_t i = 0; i < accessor.count; ++i)
    {
        for (const int c : components)
        {
            std::uint8_t* at = first + i * stride + static_cast<std::size_t>(c) * sizeof(float);
            float value;
            // The buffer is raw bytes, so floats go through memcpy, not through a cast pointer.
            std::memcpy(&value, at, sizeof value);
            value *= factor;
            std::memcpy(at, &value, sizeof value);
        }
    }
    for (const int c : components)
    {
        const auto k = static_cast<std::size_t>(c);
        // Bounds may be absent, hence the size test. A positive factor keeps each minimum at or
        // below its maximum.
        if (k < accessor.min.size())
            accessor.min[k] *= factor;
        if (k < accessor.max.size())
            accessor.max[k] *= factor;
    }
}

void AddPositions(const Attributes& attributes, std::set<int>& positions)
{
    for (const Attribute& attribute : attributes)
    {
        if (attribute.semantic == "POSITION" && attribute.accessor >= 0)
            positions.insert(attribute.accessor);
    }
}

} // namespace

void ScaleDocument(Document& document, float factor)
{
    // Each accessor once, whatever shares it.
    std::set<int> vectors;
    for (const Mesh& mesh : document.meshes)
    {
        for (const Primitive& primitive : mesh.primitives)
        {
            AddPositions(primitive.attributes, vectors);
            for (const Attributes& target : primitive.targets)
                AddPositions(target, vectors);
        }
    }
    for (const Animation& animation : document.animations)
    {
        for (const AnimationChannel& channel : animation.channels)
        {
            // The sampler's output holds the translations; its input holds times and stays.
            if (channel.path == TargetPath::kTranslation && channel.sampler >= 0)
                vectors.insert(
                    animation.samplers[static_cast<std::size_t>(channel.sampler)].output);
        }
    }
    // An accessor scaled twice would get the factor squared: 10 at factor 2 would become 40, not
    // 20.
    for (const int accessor : vectors)
        ScaleFloats(document, accessor, factor, {0, 1, 2});
    std::set<int> matrices;
    for (const Skin& skin : document.skins)
    {
        if (skin.inverseBindMatrices >= 0)
            matrices.insert(skin.inverseBindMatrices);
    }
    // Column-major: the translation is the fourth column.
    for (const int accessor : matrices)
        ScaleFloats(document, accessor, factor, {12, 13, 14});
    for (Node& node : document.nodes)
    {
        if (node.translation)
            for (float& value : *node.translation)
                value *= factor;
    }
}

} // namespace gltf
