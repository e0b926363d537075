/*
 * Builds the flat item array from tokens and undoes string escapes on request. ParseLtaItem
 * appends each group or atom as it is met and keeps a stack of open groups; closing one writes its
 * extent, so a group's extent is not usable until its ')' has been read. ParseLtaText wraps it for
 * a text that must hold exactly one item.
 */
#include "lta/LtaTree.h"

namespace
{

// Only atoms get here, since ParseLtaItem deals with parentheses and the end itself; what is left
// for the default is a bare symbol.
LtaItemKind AtomKind(LtaTokenKind kind)
{
    switch (kind)
    {
    case LtaTokenKind::String:
        return LtaItemKind::String;
    case LtaTokenKind::Number:
        return LtaItemKind::Number;
    default:
        return LtaItemKind::Symbol;
    }
}

LtaItem AtomOf(const LtaToken& token)
{
    return {static_cast<std::uint32_t>(token.begin), static_cast<std::uint32_t>(token.length),
            token.line, AtomKind(token.kind), token.escaped};
}

} // namespace

std::string LtaTree::StringValue(std::uint32_t atom) const
{
    const std::string_view bytes = Bytes(atom);
    if (!(*this)[atom].escaped)
        return std::string(bytes);
    std::string value;
    value.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        if (bytes[i] == '\\' && i + 1 < bytes.size() &&
            (bytes[i + 1] == '"' || bytes[i + 1] == '\\'))
            ++i;
        value.push_back(bytes[i]);
    }
    return value;
}

void LtaTree::AddChunk()
{
    // Plain new leaves the 4096 items unwritten, where make_unique would zero them first; Append
    // fills each one before it is counted.
    m_chunks.push_back(std::unique_ptr<LtaItem[]>(new LtaItem[std::size_t{1} << kChunkBits]));
}

std::uint32_t ParseLtaItem(CLtaTokenizer& tokens, LtaTree& tree)
{
    CLtaCursor& cursor = tokens.Cursor();
    // Checked before anything is appended, because positions and lengths are cut to 32 bits from
    // here on.
    if (cursor.Text().size() > LtaTree::kMaxTextBytes)
        cursor.Fail(LtaErrorKind::TooLarge, "the text is larger than 4 GiB");
    // The groups still open, innermost last; a group's kind is told by its first item.
    std::vector<std::uint32_t> open;
    std::uint32_t first = 0;
    bool started = false;
    while (true)
    {
        const LtaToken token = tokens.Next();
        switch (token.kind)
        {
        case LtaTokenKind::End:
            if (open.empty())
                cursor.Fail(LtaErrorKind::Syntax, "the text holds no item");
            throw CLtaFileError(LtaErrorKind::Syntax, tree[open.back()].line, {},
                                "the text ends before the group that opens here is closed",
                                cursor.Offset(tree[open.back()].begin));
        case LtaTokenKind::Close:
            if (open.empty())
                throw CLtaFileError(LtaErrorKind::Syntax, token.line, {}, "a ')' closes no group",
                                    cursor.Offset(token.begin));
            // In "(a (b) c)" the items are 0 the outer group, 1 a, 2 the inner group, 3 b and 4 c;
            // the inner close sets extent 4 and the outer one 5.
            tree.At(open.back()).extent = tree.Size();
            open.pop_back();
            break;
        case LtaTokenKind::Open:
        {
            LtaItem group{static_cast<std::uint32_t>(token.begin), 0, token.line, LtaItemKind::List,
                          false};
            const std::uint32_t index = tree.Append(group);
            if (!open.empty() && index == open.back() + 1)
                tree.At(open.back()).kind = LtaItemKind::List;
            open.push_back(index);
            break;
        }
        default:
        {
            const std::uint32_t index = tree.Append(AtomOf(token));
            // A group whose first item is a bare symbol is a node of that kind.
            if (!open.empty() && index == open.back() + 1 && token.kind == LtaTokenKind::Symbol)
                tree.At(open.back()).kind = LtaItemKind::Node;
            break;
        }
        }
        if (!started)
        {
            started = true;
            // The first token that gets this far has appended exactly one item, so the last index
            // is the root of what is parsed.
            first = tree.Size() - 1;
        }
        if (open.empty())
            return first;
    }
}

LtaTree ParseLtaText(std::string_view text)
{
    LtaTree tree(text);
    CLtaCursor cursor(text);
    CLtaTokenizer tokens(cursor);
    ParseLtaItem(tokens, tree);
    const LtaToken after = tokens.Next();
    if (after.kind != LtaTokenKind::End)
        throw CLtaFileError(LtaErrorKind::Syntax, after.line, {},
                            "the text goes on after its one item", cursor.Offset(after.begin));
    return tree;
}
