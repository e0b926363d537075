/*
 * Collects a glTF document's binary buffer and the views and accessors that describe it. A caller
 * takes an offset from BeginView, appends its bytes to the buffer and hands the offset to EndView;
 * the index that returns then goes into an accessor.
 */
#include "tools/abcimport/gltf/GltfDocument.h"

#include <algorithm>
#include <limits>

namespace gltf
{

int ComponentCount(AccessorType type)
{
    switch (type)
    {
    case AccessorType::kScalar:
        return 1;
    case AccessorType::kVec2:
        return 2;
    case AccessorType::kVec3:
        return 3;
    case AccessorType::kVec4:
        return 4;
    case AccessorType::kMat4:
        return 16;
    }
    return 1;
}

std::size_t Document::BeginView()
{
    // Zero bytes pad the buffer to a multiple of four, so 5 bytes become 8 and a view's floats
    // start at an aligned offset.
    buffer.resize((buffer.size() + 3) / 4 * 4, 0);
    return buffer.size();
}

int Document::EndView(std::size_t begin, BufferTarget target, std::uint32_t byteStride)
{
    bufferViews.push_back({begin, buffer.size() - begin, byteStride, target});
    return static_cast<int>(bufferViews.size() - 1);
}

int Document::AddAccessor(Accessor accessor)
{
    accessors.push_back(std::move(accessor));
    return static_cast<int>(accessors.size() - 1);
}

int Document::AddFloatAccessor(int view, std::size_t count, AccessorType type, bool bounds)
{
    Accessor accessor;
    accessor.bufferView = view;
    accessor.componentType = ComponentType::kFloat;
    accessor.count = count;
    accessor.type = type;
    if (bounds && count > 0)
    {
        const auto components = static_cast<std::size_t>(ComponentCount(type));
        accessor.min.assign(components, std::numeric_limits<float>::infinity());
        accessor.max.assign(components, -std::numeric_limits<float>::infinity());
        // The bounds are read back from the buffer, so the view must already be ended and hold its
        // floats without gaps from its start.
        const std::uint8_t* at =
            buffer.data() + bufferViews[static_cast<std::size_t>(view)].byteOffset;
        for (std::size_t i = 0; i < count * components; ++i, at += sizeof(float))
        {
            float value;
            std::memcpy(&value, at, sizeof value);
            // For a kVec3, i = 4 is the second element's y. A NaN compares false and leaves the
            // bound as it was.
            accessor.min[i % components] = std::min(accessor.min[i % components], value);
            accessor.max[i % components] = std::max(accessor.max[i % components], value);
        }
    }
    return AddAccessor(std::move(accessor));
}

} // namespace gltf
