// The builder's walk of the model node and its hierarchy, and the reads of atoms and lists that
// every part shares, each refusing what does not fit with the line and the node kind.
#include "lta/LtaModelBuilder.h"

#include "abc/AbcMessageText.h"
#include "lta/LtaNumbers.h"

#include <algorithm>
#include <limits>

namespace
{

constexpr std::uint32_t kMaxNodes = 65536; // a node's index is a u16
// AbcText keeps a length in a u16, and 65535 is the largest it can hold.
constexpr std::size_t kMaxStringBytes = 65535;

// The words, article included, that the refusals put after "holds". The return after the switch
// serves only a value outside the enum.
const char* ItemWords(LtaItemKind kind)
{
    switch (kind)
    {
    case LtaItemKind::Node:
        return "a node";
    case LtaItemKind::List:
        return "a list";
    case LtaItemKind::String:
        return "a string";
    case LtaItemKind::Number:
        return "a number";
    case LtaItemKind::Symbol:
        return "a symbol";
    }
    return "an item";
}

} // namespace

std::string CLtaModelBuilder::Quoted(std::string_view bytes) const
{
    return "\"" + EscapedBytes(bytes) + "\"";
}

// The line and offset come from `item`, the kind from `node`. `item` must be a real index, since
// it is looked up at once; `node` may be kNone, which leaves the kind blank. Callers use what they
// checked right after the call, so it must not return.
void CLtaModelBuilder::Fail(LtaErrorKind kind, std::uint32_t item, std::uint32_t node,
                            const std::string& problem) const
{
    const LtaItem& at = m_tree[item];
    const std::string nodeKind = node == kNone ? std::string() : EscapedBytes(m_tree.Kind(node));
    throw CLtaFileError(kind, at.line, nodeKind, problem, at.begin);
}

// Sorts a node's members in one pass, starting after the first item, which is the node's kind. The
// result's nodes stand in the order of `kinds`: asked for matrix and children, a transform that
// has only children gives kNone at 0 and the children node at 1.
CLtaModelBuilder::Parts CLtaModelBuilder::PartsOf(std::uint32_t node,
                                                  std::initializer_list<const char*> kinds)
{
    Parts parts;
    parts.nodes.assign(kinds.size(), kNone);
    const std::uint32_t end = m_tree.ItemsEnd(node);
    for (std::uint32_t i = m_tree.After(LtaTree::FirstItem(node)); i < end; i = m_tree.After(i))
    {
        const LtaItem& item = m_tree[i];
        if (item.kind == LtaItemKind::List)
            Fail(LtaErrorKind::Malformed, i, node, "holds a plain list where its parts are nodes");
        if (item.kind != LtaItemKind::Node)
        {
            parts.atoms.push_back(i);
            continue;
        }
        const std::string_view kind = m_tree.Kind(i);
        std::size_t k = 0;
        for (const char* known : kinds)
        {
            if (kind == known)
                break;
            ++k;
        }
        // No name matched, so `k` ran to the end. This comes before the test for a second node, so
        // unknown kinds may repeat, each with its own warning.
        if (k == kinds.size())
        {
            m_warnings.push_back({WarningKind::UnknownLtaNode, std::string(kind), item.line, 0});
            continue;
        }
        if (parts.nodes[k] != kNone)
            Fail(LtaErrorKind::Malformed, i, node,
                 "holds a second (" + EscapedBytes(kind) + " ...); it may hold one");
        parts.nodes[k] = i;
    }
    return parts;
}

// The bound is tested before the item is looked at, so a node with nothing after its kind gives
// kNone.
std::uint32_t CLtaModelBuilder::FirstAtom(std::uint32_t node) const
{
    const std::uint32_t first = m_tree.After(LtaTree::FirstItem(node));
    return first < m_tree.ItemsEnd(node) && !m_tree[first].IsGroup() ? first : kNone;
}

// False means that a warning has been recorded and the caller should pass over the item; callers
// need not report it again.
bool CLtaModelBuilder::IsElement(std::uint32_t item, const char* kind, std::uint32_t container)
{
    if (m_tree[item].kind != LtaItemKind::Node)
        Fail(LtaErrorKind::Malformed, item, container,
             std::string("holds an item that is not a node where (") + kind + " ...) belongs");
    if (m_tree.Kind(item) == kind)
        return true;
    m_warnings.push_back(
        {WarningKind::UnknownLtaNode, std::string(m_tree.Kind(item)), m_tree[item].line, 0});
    return false;
}

std::vector<std::uint32_t> CLtaModelBuilder::Elements(std::uint32_t node)
{
    std::vector<std::uint32_t> members;
    const std::uint32_t end = m_tree.ItemsEnd(node);
    for (std::uint32_t i = m_tree.After(LtaTree::FirstItem(node)); i < end; i = m_tree.After(i))
        members.push_back(i);
    // Both spellings give the same result: (children ((transform ...) (transform ...))) is
    // unwrapped, (children (transform ...) (transform ...)) is returned as it stands. An empty
    // wrapping list gives no elements.
    if (members.size() != 1 || m_tree[members[0]].kind != LtaItemKind::List)
        return members;
    const std::uint32_t list = members[0];
    members.clear();
    // A plain list has no kind in front, so its first item is already a member.
    for (std::uint32_t i = LtaTree::FirstItem(list); i < m_tree.ItemsEnd(list); i = m_tree.After(i))
        members.push_back(i);
    return members;
}

std::uint32_t CLtaModelBuilder::Value(std::uint32_t node)
{
    const std::uint32_t first = m_tree.After(LtaTree::FirstItem(node));
    // The first test catches a node with no value, the second one with more than one.
    if (first >= m_tree.ItemsEnd(node) || m_tree.After(first) != m_tree.ItemsEnd(node))
        Fail(LtaErrorKind::Malformed, node, node, "must hold exactly one value");
    return first;
}

// Counts direct members, a nested group as one. It starts at the first item, so for a node the
// kind would be counted too; the callers here pass lists.
std::uint32_t CLtaModelBuilder::Count(std::uint32_t group) const
{
    std::uint32_t count = 0;
    for (std::uint32_t i = LtaTree::FirstItem(group); i < m_tree.ItemsEnd(group);
         i = m_tree.After(i))
        ++count;
    return count;
}

float CLtaModelBuilder::Float(std::uint32_t item, std::uint32_t node)
{
    const LtaItem& at = m_tree[item];
    if (at.kind != LtaItemKind::Number)
        Fail(LtaErrorKind::Malformed, item, node,
             std::string("holds ") + ItemWords(at.kind) + " where a number belongs");
    float value;
    // The item is known to be a number by now, so a failed parse is reported as a matter of range:
    // 1e39 is refused as TooLarge, not as Malformed.
    if (!ParseLtaFloat(m_tree.Text().substr(at.begin, at.extent), value))
        Fail(LtaErrorKind::TooLarge, item, node,
             "holds the number " + EscapedBytes(m_tree.Bytes(item)) +
                 ", beyond the range of a float");
    return value;
}

std::int64_t CLtaModelBuilder::Integer(std::uint32_t item, std::uint32_t node, std::int64_t least,
                                       std::int64_t most)
{
    const LtaItem& at = m_tree[item];
    std::int64_t value = 0;
    // A number that is not a whole one, such as 1.5, is Malformed, as is one that does not fit 64
    // bits. TooLarge is kept for integers that parse but lie outside the caller's limits, both of
    // which are themselves allowed.
    if (at.kind != LtaItemKind::Number || !ParseLtaInteger(m_tree.Bytes(item), value))
        Fail(LtaErrorKind::Malformed, item, node,
             at.kind == LtaItemKind::Number
                 ? "holds " + EscapedBytes(m_tree.Bytes(item)) + " where an integer belongs"
                 : std::string("holds ") + ItemWords(at.kind) + " where an integer belongs");
    if (value < least || value > most)
        Fail(LtaErrorKind::TooLarge, item, node,
             "holds " + std::to_string(value) + ", outside " + std::to_string(least) + " to " +
                 std::to_string(most));
    return value;
}

std::string CLtaModelBuilder::String(std::uint32_t item, std::uint32_t node)
{
    const LtaItem& at = m_tree[item];
    if (at.kind != LtaItemKind::String)
        Fail(LtaErrorKind::Malformed, item, node,
             std::string("holds ") + ItemWords(at.kind) + " where a string belongs");
    std::string value = m_tree.StringValue(item);
    // The limit applies to the value the tree returns, not to the bytes it takes up in the text.
    if (value.size() > kMaxStringBytes)
        Fail(LtaErrorKind::TooLarge, item, node,
             "holds a string of " + std::to_string(value.size()) +
                 " bytes; a model's strings hold at most 65535");
    return value;
}

AbcString CLtaModelBuilder::AbcText(std::uint32_t item, std::uint32_t node)
{
    std::string value = String(item, node);
    AbcString text;
    // The cast loses nothing, because String has refused anything longer than 65535 bytes.
    text.length = static_cast<std::uint16_t>(value.size());
    text.text = CString(std::string_view(value));
    return text;
}

// Hands back the item it checked, so that the call can wrap another, as List(Value(...)) does for
// a matrix.
std::uint32_t CLtaModelBuilder::List(std::uint32_t item, std::uint32_t node)
{
    const LtaItem& at = m_tree[item];
    if (at.kind != LtaItemKind::List)
        Fail(LtaErrorKind::Malformed, item, node,
             std::string("holds ") + ItemWords(at.kind) + " where a list belongs");
    return item;
}

// `out` must have room for `count` floats. They are written as they are read, so a refusal can
// leave it partly filled.
void CLtaModelBuilder::Floats(std::uint32_t item, std::uint32_t node, float* out,
                              std::uint32_t count)
{
    List(item, node);
    const std::uint32_t end = m_tree.ItemsEnd(item);
    std::uint32_t i = item + 1;
    std::uint32_t n = 0;
    for (; i < end && n < count; i = m_tree.After(i), ++n)
        out[n] = Float(i, node);
    // The loop stops at whichever end comes first, so both tests are needed. With three numbers
    // expected, (1 2) leaves n at 2, while (1 2 3 4) reaches n = 3 with `i` still short of the
    // end.
    if (n != count || i != end)
        Fail(LtaErrorKind::Malformed, item, node,
             "holds a list of " + std::to_string(Count(item)) + " items where " +
                 std::to_string(count) + " numbers belong");
}

// Gives the node's index in the model. It relies on the name table that ReadHierarchy fills, so
// nothing that names a node can be read before the hierarchy.
std::uint32_t CLtaModelBuilder::NodeNamed(std::uint32_t item, std::uint32_t node)
{
    const std::string name = String(item, node);
    const auto found = m_nodeIndex.find(name);
    if (found == m_nodeIndex.end())
        Fail(LtaErrorKind::BadReference, item, node,
             "names the node " + Quoted(name) + ", which the hierarchy does not hold");
    return found->second;
}

void CLtaModelBuilder::Build(std::uint32_t root, CAbcPiecesModel& model)
{
    Begin(root, model);
    Finish();
}

void CLtaModelBuilder::Begin(std::uint32_t root, CAbcPiecesModel& model)
{
    // Set before any reading, because the steps below write through this pointer.
    m_model = &model;
    const LtaItem& top = m_tree[root];
    // Thrown directly and not through Fail, which would name the kind of the top node; here that
    // is left blank. The kind is asked for only once the item is known to be a node.
    if (top.kind != LtaItemKind::Node || m_tree.Kind(root) != "lt-model-0")
        throw CLtaFileError(LtaErrorKind::NotAModel, top.line, {},
                            "the text is not an (lt-model-0 ...) model", top.begin);
    // The parts are first only found, then read in a fixed order, so the text may place its
    // hierarchy after the shapes and animsets that refer to it.
    ReadModelParts(root);
    if (m_hierarchy == kNone)
        Fail(LtaErrorKind::Missing, root, root, "holds no (hierarchy ...)");
    ReadHierarchy(m_hierarchy);
    if (m_onLoad != kNone)
        ReadCommands(m_onLoad);
    BuildPieces();
    // Sized once before the loop, so each animset fills the slot of its place in the text.
    model.m_animations.resize(m_animsets.size());
    for (std::size_t a = 0; a < m_animsets.size(); ++a)
        ReadAnimset(m_animsets[a], model.m_animations[a]);
}

// Records where each part stands and reads nothing of it but the shapes' names. An unknown kind
// costs a warning; an atom or a plain list at this level is refused.
void CLtaModelBuilder::ReadModelParts(std::uint32_t root)
{
    const std::uint32_t end = m_tree.ItemsEnd(root);
    for (std::uint32_t i = m_tree.After(LtaTree::FirstItem(root)); i < end; i = m_tree.After(i))
    {
        if (m_tree[i].kind != LtaItemKind::Node)
            Fail(LtaErrorKind::Malformed, i, root, "holds an item that is not a node");
        const std::string_view kind = m_tree.Kind(i);
        if (kind == "on-load-cmds" || kind == "hierarchy")
        {
            // Picks the member to fill; kNone in it means that no such node has been seen yet.
            std::uint32_t& place = kind == "hierarchy" ? m_hierarchy : m_onLoad;
            if (place != kNone)
                Fail(LtaErrorKind::Malformed, i, root,
                     "holds a second (" + std::string(kind) + " ...)");
            place = i;
        }
        else if (kind == "shape")
        {
            const std::uint32_t nameItem = FirstAtom(i);
            if (nameItem == kNone)
                Fail(LtaErrorKind::Missing, i, i, "has no name");
            std::string name = String(nameItem, i);
            // emplace leaves an earlier entry alone and reports false, which is how a repeated
            // name is noticed. The map has no order of its own, so m_shapeOrder keeps that of the
            // text.
            if (!m_shapes.emplace(name, Shape{i, kNone, false}).second)
                Fail(LtaErrorKind::Malformed, i, i,
                     "is named " + Quoted(name) + ", as an earlier shape is");
            m_shapeOrder.push_back(i);
        }
        else if (kind == "animset")
            m_animsets.push_back(i);
        else
            m_warnings.push_back(
                {WarningKind::UnknownLtaNode, std::string(kind), m_tree[i].line, 0});
    }
}

// Numbers the transforms in the order they are visited and stores them as the model's nodes, each
// parent before its children. It also fills m_nodeIndex, from name to index, and m_nodeLines, from
// index to line.
void CLtaModelBuilder::ReadHierarchy(std::uint32_t hierarchy)
{
    const Parts top = PartsOf(hierarchy, {"children"});
    std::vector<std::uint32_t> roots;
    if (top[0] != kNone)
        for (const std::uint32_t item : Elements(top[0]))
            if (IsElement(item, "transform", top[0]))
                roots.push_back(item);
    // No (children ...) at all ends here as well, as zero roots. Zero is reported as Missing, two
    // or more as Malformed.
    if (roots.size() != 1)
        Fail(roots.empty() ? LtaErrorKind::Missing : LtaErrorKind::Malformed, hierarchy, hierarchy,
             "must hold one root (transform ...), not " + std::to_string(roots.size()));
    abc::Array<AbcPiecesNode>& nodes = m_model->m_nodes;
    // Depth first without recursion: the transforms still to visit stand on a stack, each with
    // the index of its parent.
    struct Pending
    {
        std::uint32_t item;
        // -1 for the root, which has no parent.
        std::int32_t parent;
    };
    std::vector<Pending> pending{{roots[0], -1}};
    // The number of nodes is not known until the walk ends, so they gather here and move to the
    // model at the end.
    std::vector<AbcPiecesNode> built;
    while (!pending.empty())
    {
        // Copied, not referenced: pop_back destroys the entry.
        const Pending next = pending.back();
        pending.pop_back();
        const std::uint32_t item = next.item;
        // Tested before the node is added: with 65536 built, the next index would be 65536, which
        // the u16 cast below would turn into 0.
        if (built.size() == kMaxNodes)
            Fail(LtaErrorKind::TooLarge, item, item,
                 "is node 65537; a model holds at most 65536 nodes");
        const Parts parts = PartsOf(item, {"matrix", "children"});
        if (parts.atoms.empty())
            Fail(LtaErrorKind::Missing, item, item, "has no name");
        AbcPiecesNode node;
        node.name = AbcText(parts.atoms[0], item);
        node.index = static_cast<std::uint16_t>(built.size());
        node.parent = next.parent;
        if (parts[0] == kNone)
            Fail(LtaErrorKind::Missing, item, item, "has no (matrix ...)");
        const std::uint32_t matrix = List(Value(parts[0]), parts[0]);
        if (Count(matrix) != 4)
            Fail(LtaErrorKind::Malformed, matrix, parts[0], "must hold four rows");
        // Row r fills bind[4r] to bind[4r + 3], so row 2 goes to 8 through 11. The count of four
        // was checked above, which keeps `row` within the matrix.
        std::uint32_t row = matrix + 1;
        for (int r = 0; r < 4; ++r, row = m_tree.After(row))
            Floats(row, parts[0], node.bind + 4 * r, 4);
        std::string name(node.name.text.Bytes());
        // The size before the push is this node's index. Names must be unique because other parts
        // of the text refer to nodes by name alone.
        if (!m_nodeIndex.emplace(name, static_cast<std::uint32_t>(built.size())).second)
            Fail(LtaErrorKind::Malformed, item, item,
                 "is named " + Quoted(name) + ", as an earlier transform is");
        m_nodeLines.push_back(m_tree[item].line);
        std::vector<std::uint32_t> children;
        if (parts[1] != kNone)
            for (const std::uint32_t child : Elements(parts[1]))
                if (IsElement(child, "transform", parts[1]))
                    children.push_back(child);
        // Counts only the transforms kept; children skipped with a warning are left out, so the
        // count agrees with what is pushed below.
        node.childCount = static_cast<std::uint32_t>(children.size());
        // Taken before push_back, which would make the size one too large.
        const auto self = static_cast<std::int32_t>(built.size());
        built.push_back(std::move(node));
        // Pushed in reverse so that the first child is popped first. For A with children B and D,
        // and C under B, the indices are A 0, B 1, C 2, D 3: a node's whole subtree comes before
        // its next sibling.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back({*child, self});
    }
    nodes.resize(built.size());
    std::move(built.begin(), built.end(), nodes.begin());
}
