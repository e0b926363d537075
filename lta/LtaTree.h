// The node tree of LTA text, without meaning: nodes (a group whose first element is a bare
// symbol), plain lists and atoms, in one flat array in the order of the text. A group's items
// follow it, each with its own subtree, so the whole tree is walked without recursion. The tree
// points into the text, which must outlive it.
#ifndef VORNICK_LTA_LTATREE_H
#define VORNICK_LTA_LTATREE_H

#include "lta/LtaTokenizer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class LtaItemKind : std::uint8_t
{
    Node,
    List,
    String,
    Number,
    Symbol,
};

// Left unwritten when made: a large text's tree is filled item by item as it is parsed.
struct LtaItem
{
    // An atom: its bytes in the text. A group: the position of its '(' and the index one past the
    // last item of its subtree.
    std::uint32_t begin;
    std::uint32_t extent;
    std::uint32_t line;
    LtaItemKind kind;
    bool escaped; // a string holding escapes

    bool IsGroup() const { return kind == LtaItemKind::Node || kind == LtaItemKind::List; }
};

class LtaTree
{
public:
    // Texts of up to 4 GiB - 1 bytes: positions are 32-bit.
    static constexpr std::uint64_t kMaxTextBytes = 0xFFFFFFFFu;

    explicit LtaTree(std::string_view text) : m_text(text) {}
    LtaTree(const LtaTree&) = delete;
    LtaTree& operator=(const LtaTree&) = delete;
    LtaTree(LtaTree&&) = default;

    std::string_view Text() const { return m_text; }
    std::uint32_t Size() const { return m_size; }
    const LtaItem& operator[](std::uint32_t index) const
    {
        return m_chunks[index >> kChunkBits][index & kChunkMask];
    }

    // The item after `index` and its subtree: its next sibling, or the end of its parent.
    std::uint32_t After(std::uint32_t index) const
    {
        const LtaItem& item = (*this)[index];
        return item.IsGroup() ? item.extent : index + 1;
    }
    // A group's first item (for a node, its kind symbol) and the index its items end at.
    static std::uint32_t FirstItem(std::uint32_t group) { return group + 1; }
    std::uint32_t ItemsEnd(std::uint32_t group) const { return (*this)[group].extent; }

    // A node's kind: the bytes of its head symbol.
    std::string_view Kind(std::uint32_t node) const { return Bytes(node + 1); }
    // An atom's bytes as written (a string without its quotes, escapes not undone).
    std::string_view Bytes(std::uint32_t atom) const
    {
        const LtaItem& item = (*this)[atom];
        return m_text.substr(item.begin, item.extent);
    }
    // A string atom's bytes with \" and \\ undone.
    std::string StringValue(std::uint32_t atom) const;

    std::uint32_t Append(const LtaItem& item)
    {
        if ((m_size & kChunkMask) == 0)
            AddChunk();
        At(m_size) = item;
        return m_size++;
    }
    LtaItem& At(std::uint32_t index) { return m_chunks[index >> kChunkBits][index & kChunkMask]; }

private:
    // Fixed chunks: the array grows without moving what it holds, so a large text's tree never
    // stands in memory twice.
    static constexpr std::uint32_t kChunkBits = 12;
    static constexpr std::uint32_t kChunkMask = (1u << kChunkBits) - 1;

    void AddChunk();

    std::string_view m_text;
    std::vector<std::unique_ptr<LtaItem[]>> m_chunks;
    std::uint32_t m_size = 0;
};

// Parses one item from the tokenizer's position into `tree` (whose text is the tokenizer's) and
// returns its index; the tokenizer then stands after it, so that a caller can read an item out of
// a larger text. Raises a Syntax CLtaFileError for text that is not one whole item.
std::uint32_t ParseLtaItem(CLtaTokenizer& tokens, LtaTree& tree);

// The tree of a whole text: one item with only white space around it. The root is item 0.
LtaTree ParseLtaText(std::string_view text);

#endif
