/*
 * Turns the text of a carried model block into a CarriedModel. ReadCarriedModelBlock parses one
 * item of the text into a tree, and CBlockReader walks that tree, choosing by each node's kind
 * which field to fill. The reader's small helpers check kind, count and range before a value is
 * stored, and throw Unreadable on a mismatch. That exception and the parser's own end in the entry
 * function, so a caller gets a whole model or none, not a half-filled one.
 */
#include "export/CarriedModelReader.h"

#include "lta/LtaFileError.h"
#include "lta/LtaNumbers.h"
#include "lta/LtaTree.h"

#include <cmath>
#include <limits>
#include <new>

namespace
{

// Any item of a shape the block does not have; the whole block is then unreadable.
struct Unreadable
{
};

// Works on item indices into a tree it only refers to, so the tree has to outlive the reader. Code
// that fills a field goes through the helpers, which throw instead of returning a failure; a count
// asked of ListItems therefore needs no second test before the items are indexed.
class CBlockReader
{
public:
    explicit CBlockReader(const LtaTree& tree) : m_tree(tree) {}

    CarriedModel Read(std::uint32_t root);

private:
    // The items of a group (for a node, those after its kind).
    std::vector<std::uint32_t> Items(std::uint32_t group) const
    {
        const LtaItem& item = m_tree[group];
        if (!item.IsGroup())
            throw Unreadable{};
        // In a node the first item is its kind, which is stepped over; a list has none, so its
        // first item counts. For (version 12) the result is the 12 alone.
        std::uint32_t i = LtaTree::FirstItem(group);
        if (item.kind == LtaItemKind::Node)
            i = m_tree.After(i);
        std::vector<std::uint32_t> items;
        // The step goes from one item to the next on the same level, so a nested group counts as
        // one item and its contents are not returned.
        for (; i < m_tree.ItemsEnd(group); i = m_tree.After(i))
            items.push_back(i);
        return items;
    }
    // A `count` of 0 accepts a list of whatever length, an empty one included; another count must
    // match exactly.
    std::vector<std::uint32_t> ListItems(std::uint32_t item, std::size_t count) const
    {
        if (m_tree[item].kind != LtaItemKind::List)
            throw Unreadable{};
        std::vector<std::uint32_t> items = Items(item);
        if (count != 0 && items.size() != count)
            throw Unreadable{};
        return items;
    }
    // A node's one value.
    std::uint32_t Value(std::uint32_t node) const
    {
        // A node with no value is refused just like one with two.
        const std::vector<std::uint32_t> items = Items(node);
        if (items.size() != 1)
            throw Unreadable{};
        return items[0];
    }
    // For nodes whose single value is a list of free length, as in (node-names (...)).
    std::vector<std::uint32_t> ListValue(std::uint32_t node) const
    {
        return ListItems(Value(node), 0);
    }
    std::string String(std::uint32_t atom) const
    {
        if (m_tree[atom].kind != LtaItemKind::String)
            throw Unreadable{};
        return m_tree.StringValue(atom);
    }
    // Accepts 0 to `high`. The test is made in 64 bits before the caller narrows the value, so
    // node flags of 256 are refused and not cut to 0.
    std::int64_t Integer(std::uint32_t atom, std::int64_t high) const
    {
        std::int64_t value = 0;
        if (m_tree[atom].kind != LtaItemKind::Number ||
            !ParseLtaInteger(m_tree.Bytes(atom), value) || value < 0 || value > high)
            throw Unreadable{};
        return value;
    }
    std::uint32_t U32(std::uint32_t atom) const
    {
        return static_cast<std::uint32_t>(Integer(atom, std::numeric_limits<std::uint32_t>::max()));
    }
    float Float(std::uint32_t atom) const
    {
        float value = 0;
        if (m_tree[atom].kind != LtaItemKind::Number || !ParseLtaFloat(m_tree.Bytes(atom), value))
            throw Unreadable{};
        return value;
    }
    // Fills `count` floats in a row from `out`. Callers pass the address of an x member, so this
    // relies on the members lying in the order of the list: x, y, z and, for a rotation, w.
    void Floats(std::uint32_t list, float* out, std::size_t count) const
    {
        const std::vector<std::uint32_t> items = ListItems(list, count);
        for (std::size_t i = 0; i < count; ++i)
            out[i] = Float(items[i]);
    }
    Vec3 Vector(std::uint32_t list) const
    {
        Vec3 v;
        Floats(list, &v.x, 3);
        return v;
    }
    // Throws for an item that is not a node. A loose number or string among the parts of the block
    // thus makes it unreadable, while a node of an unknown kind is merely passed over by the
    // callers.
    std::string_view Kind(std::uint32_t item) const
    {
        if (m_tree[item].kind != LtaItemKind::Node)
            throw Unreadable{};
        return m_tree.Kind(item);
    }
    // The parts of a node that are nodes, by kind; its atoms in `atoms`.
    std::uint32_t Part(std::uint32_t node, std::string_view kind) const
    {
        // The first node of the kind wins and later ones are ignored. Atoms are skipped without a
        // throw, which lets a socket keep its name as a plain string before its parts.
        for (const std::uint32_t item : Items(node))
            if (m_tree[item].kind == LtaItemKind::Node && m_tree.Kind(item) == kind)
                return item;
        return kNone;
    }

    void Commands(std::uint32_t node, CarriedModel& out) const;
    std::vector<CarriedAnimBinding> Bindings(std::uint32_t command) const;

    // The largest index stands for a part that is absent; callers compare with it before using the
    // result.
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    const LtaTree& m_tree;
};

// Reads the bindings of the model's own animations, whose parts are found by kind and may come in
// a different order. Only the name is required.
std::vector<CarriedAnimBinding> CBlockReader::Bindings(std::uint32_t command) const
{
    std::vector<CarriedAnimBinding> out;
    for (const std::uint32_t item : ListValue(command))
    {
        if (Kind(item) != "anim-binding")
            continue;
        CarriedAnimBinding& binding = out.emplace_back();
        const std::uint32_t name = Part(item, "name");
        if (name == kNone)
            throw Unreadable{};
        binding.animation = String(Value(name));
        if (const std::uint32_t dims = Part(item, "dims"); dims != kNone)
            binding.dims = Vector(Value(dims));
        if (const std::uint32_t t = Part(item, "translation"); t != kNone)
            binding.translation = Vector(Value(t));
        // Without this part the time stays empty, which keeps "not given" apart from a time of 0.
        if (const std::uint32_t t = Part(item, "interp-time"); t != kNone)
            binding.interpolationMs = U32(Value(t));
    }
    return out;
}

// Stores the on-load commands in `out`. A repeated command string, radius or set of bindings
// replaces the earlier one, while node flags, sockets and weight sets add to what is there.
void CBlockReader::Commands(std::uint32_t node, CarriedModel& out) const
{
    for (const std::uint32_t command : ListValue(node))
    {
        const std::string_view kind = Kind(command);
        if (kind == "anim-bindings")
            out.animBindings = Bindings(command);
        else if (kind == "set-node-flags")
            for (const std::uint32_t pair : ListValue(command))
            {
                // Each entry is a node's name and its flags, 0 to 255.
                const std::vector<std::uint32_t> items = ListItems(pair, 2);
                out.nodeFlags.push_back(
                    {String(items[0]), static_cast<std::uint8_t>(Integer(items[1], 255))});
            }
        else if (kind == "set-command-string")
            out.command = String(Value(command));
        else if (kind == "set-global-radius")
            out.radius = Float(Value(command));
        else if (kind == "add-sockets")
            for (const std::uint32_t item : ListValue(command))
            {
                if (Kind(item) != "socket")
                    continue;
                CarriedSocket& socket = out.sockets.emplace_back();
                // The socket's name is its first item and must be a string; parent, position and
                // rotation are looked up by kind.
                const std::vector<std::uint32_t> items = Items(item);
                const std::uint32_t parent = Part(item, "parent");
                if (items.empty() || parent == kNone)
                    throw Unreadable{};
                socket.name = String(items[0]);
                socket.node = String(Value(parent));
                if (const std::uint32_t pos = Part(item, "pos"); pos != kNone)
                    socket.position = Vector(Value(pos));
                // Without a rotation the socket keeps the identity, 0 0 0 1.
                if (const std::uint32_t quat = Part(item, "quat"); quat != kNone)
                    Floats(Value(quat), &socket.rotation.x, 4);
            }
        else if (kind == "anim-weightsets")
            for (const std::uint32_t item : ListValue(command))
            {
                if (Kind(item) != "anim-weightset")
                    continue;
                CarriedWeightSet& set = out.weightSets.emplace_back();
                const std::uint32_t name = Part(item, "name");
                if (name == kNone)
                    throw Unreadable{};
                set.name = String(Value(name));
                // A set may come without weights, and its values then stay empty.
                if (const std::uint32_t weights = Part(item, "weights"); weights != kNone)
                    for (const std::uint32_t w : ListValue(weights))
                        set.values.push_back(Float(w));
            }
    }
}

// Goes through the parts of the root in the order they stand. A part that is absent leaves its
// field at the default, a repeated single value takes the last one given, and repeated lists are
// joined.
CarriedModel CBlockReader::Read(std::uint32_t root)
{
    if (Kind(root) != "abc-model")
        throw Unreadable{};
    CarriedModel out;
    for (const std::uint32_t item : Items(root))
    {
        const std::string_view kind = Kind(item);
        if (kind == "version")
        {
            // Only the versions of files of pieces can be written back.
            out.version = U32(Value(item));
            // Versions 8 and 13 refuse the whole block; a block that gives no version keeps 12.
            if (out.version < 9 || out.version > 12)
                throw Unreadable{};
        }
        else if (kind == "model-id")
            out.modelId = U32(Value(item));
        else if (kind == "own-animations")
            out.ownAnimations = U32(Value(item));
        else if (kind == "lods-left-out")
            out.lodsLeftOut = U32(Value(item));
        else if (kind == "node-names")
            for (const std::uint32_t name : ListValue(item))
                out.nodeNames.push_back(String(name));
        else if (kind == "on-load-cmds")
            Commands(item, out);
        else if (kind == "frame-strings")
            for (const std::uint32_t entry : ListValue(item))
            {
                // Animation name, time in milliseconds, then the text.
                const std::vector<std::uint32_t> parts = ListItems(entry, 3);
                out.frameStrings.push_back({String(parts[0]), U32(parts[1]), String(parts[2])});
            }
        else if (kind == "child-models")
            for (const std::uint32_t entry : ListValue(item))
            {
                const std::vector<std::uint32_t> parts = ListItems(entry, 2);
                out.childModels.push_back({String(parts[0]), U32(parts[1])});
            }
        else if (kind == "child-relations")
            for (const std::uint32_t entry : ListValue(item))
            {
                // The child model's file name, then a list of transforms of free length.
                const std::vector<std::uint32_t> parts = ListItems(entry, 2);
                CarriedRelations& relations = out.childRelations.emplace_back();
                relations.fileName = String(parts[0]);
                for (const std::uint32_t t : ListItems(parts[1], 0))
                {
                    // Each transform is a position of three numbers followed by a rotation of
                    // four.
                    const std::vector<std::uint32_t> pair = ListItems(t, 2);
                    AbcTransform& transform = relations.transforms.emplace_back();
                    transform.position = Vector(pair[0]);
                    Floats(pair[1], &transform.rotation.x, 4);
                }
            }
        else if (kind == "anim-binding-blocks")
            for (const std::uint32_t block : ListValue(item))
            {
                // An empty block still gets its entry, so the place of a block in the list keeps
                // telling which child model it belongs to.
                std::vector<CarriedAnimBinding>& bindings = out.childAnimBindings.emplace_back();
                for (const std::uint32_t entry : ListItems(block, 0))
                {
                    // Unlike the model's own bindings, these have a fixed form: name, dims,
                    // translation. They carry no interpolation time, so that field is left empty.
                    const std::vector<std::uint32_t> parts = ListItems(entry, 3);
                    bindings.push_back({String(parts[0]), Vector(parts[1]), Vector(parts[2]), {}});
                }
            }
        else if (kind == "bind-matrices")
            for (const std::uint32_t matrix : ListValue(item))
            {
                const std::vector<std::uint32_t> rows = ListItems(matrix, 4);
                CarriedMatrix& m = out.bindMatrices.emplace_back();
                // Row r fills four elements from r * 4, so row 2 goes to elements 8 to 11.
                for (std::size_t r = 0; r < 4; ++r)
                    Floats(rows[r], m.data() + r * 4, 4);
            }
        else if (kind == "materials")
            for (const std::uint32_t entry : ListValue(item))
            {
                const std::vector<std::uint32_t> parts = ListItems(entry, 2);
                // An index of 65536 is refused here, where the cast alone would make it 0.
                out.materials.push_back(
                    {String(parts[0]), static_cast<std::uint16_t>(Integer(parts[1], 0xFFFF))});
            }
        else if (kind == "pieces")
            for (const std::uint32_t entry : ListValue(item))
            {
                const std::vector<std::uint32_t> parts = ListItems(entry, 4);
                // The values are taken by position, so their order in the text has to be that of
                // the fields: name, specular power, specular scale, LOD weight.
                out.pieces.push_back(
                    {String(parts[0]), Float(parts[1]), Float(parts[2]), Float(parts[3])});
            }
    }
    return out;
}

} // namespace

std::optional<CarriedModel> ReadCarriedModelBlock(std::string_view text)
{
    try
    {
        // The cursor and the tree are given the same text, since the tree's items are read back
        // from it later.
        CLtaCursor cursor(text);
        CLtaTokenizer tokens(cursor);
        LtaTree tree(text);
        const std::uint32_t root = ParseLtaItem(tokens, tree);
        // The model keeps its own strings and numbers, so it stays valid after the tree is gone.
        return CBlockReader(tree).Read(root);
    }
    catch (const CLtaFileError&)
    {
    }
    catch (const Unreadable&)
    {
    }
    // Reached for text that does not parse and for items of a wrong shape alike; other exceptions,
    // such as a failed allocation, go on to the caller.
    return std::nullopt;
}
