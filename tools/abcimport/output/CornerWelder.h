// The corners of a mesh joined into the vertices a glTF primitive holds: corners whose keys are
// equal share one vertex, the first of them, and vertices are numbered in the order first seen.
#ifndef VORNICK_TOOLS_ABCIMPORT_OUTPUT_CORNERWELDER_H
#define VORNICK_TOOLS_ABCIMPORT_OUTPUT_CORNERWELDER_H

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// What a written vertex holds per corner: `values` (such as normal and texture coordinates), and
// `tag`, whatever else keeps corners apart (their group, or the stored vertex they come from).
template <std::size_t N> struct CornerKey
{
    std::uint32_t tag = 0;
    std::array<float, N> values{};

    bool operator==(const CornerKey&) const = default;
};

template <std::size_t N> class CornerWelder
{
public:
    struct Joined
    {
        std::uint32_t vertex = 0;
        bool added = false; // the corner is its vertex's first
    };

    // One open-addressed table, sized once for `cornerCount` corners, finds the corners seen
    // before.
    explicit CornerWelder(std::size_t cornerCount) : m_slots(std::bit_ceil(cornerCount * 2), kEmpty)
    {
        m_vertices.reserve(cornerCount);
        m_indices.reserve(cornerCount);
    }

    Joined Add(const CornerKey<N>& key)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t slot = Hash(key) & mask;
        while (m_slots[slot] != kEmpty && m_vertices[m_slots[slot]] != key)
            slot = (slot + 1) & mask;
        const bool added = m_slots[slot] == kEmpty;
        if (added)
        {
            m_slots[slot] = static_cast<std::uint32_t>(m_vertices.size());
            m_vertices.push_back(key);
        }
        m_indices.push_back(m_slots[slot]);
        return {m_slots[slot], added};
    }

    // Each vertex's key: that of its first corner.
    const std::vector<CornerKey<N>>& Vertices() const { return m_vertices; }
    // The vertex of every corner, in the order added.
    const std::vector<std::uint32_t>& Indices() const { return m_indices; }

private:
    static constexpr std::uint32_t kEmpty = std::numeric_limits<std::uint32_t>::max();

    static std::uint64_t Hash(const CornerKey<N>& key)
    {
        std::uint64_t hash = 14695981039346656037ull ^ key.tag;
        for (const float value : key.values)
        {
            // Adding zero turns -0 into +0, which compares equal and so must hash alike.
            hash = (hash ^ std::bit_cast<std::uint32_t>(value + 0.0f)) * 1099511628211ull;
        }
        return hash ^ (hash >> 29);
    }

    std::vector<std::uint32_t> m_slots;
    std::vector<CornerKey<N>> m_vertices;
    std::vector<std::uint32_t> m_indices;
};

#endif
