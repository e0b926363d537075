// The Nodes section of the later versions (the node tree in depth-first order, then the weight
// sets) and the ChildModels section, whose entries hold one transform per node.
#include "abc/AbcLaterModel.h"
#include "abc/AbcRecordReader.h"

namespace
{

// Name length, index, flags, bind matrix and child count.
constexpr std::uint64_t kMinLaterNodeBytes = 2 + 2 + 1 + 64 + 4;
// Name length and value count.
constexpr std::uint64_t kMinWeightSetBytes = 6;
// The id alone: entry 0 has no file name, so the minimum for every entry cannot include a name
// length.
constexpr std::uint64_t kMinChildModelBytes = 4;

// A node whose children are not all read yet: its index in m_nodes and the number still to come.
struct OpenParent
{
    std::uint32_t node;
    std::uint32_t childrenLeft;
};

} // namespace

// Rebuilds the tree from depth-first order and child counts alone. Each node after the first
// belongs to the innermost parent still short of children, which is the top of the stack once the
// full ones are popped. The Header must be read before this, since its node count sizes the array
// and limits every child count.
void AbcLaterModel::ReadNodes(AbcCursor& f)
{
    BeginSection(f, kNodes, kRequired);
    const std::uint32_t count = m_header.nodeCount;
    f.SetRecord("node", 0);
    if (count == 0)
        f.Fail("the Header announces no nodes, but the tree has a root at offset " +
               std::to_string(f.Position()));
    f.RequireRecords(count, kMinLaterNodeBytes, "nodes");
    m_nodes.resize(count);

    // The tree is read without recursion: the parents whose children are still to come stand on
    // a stack, and every child count is held to the nodes the Header leaves for it.
    abc::Array<OpenParent> open;
    // Children announced but not yet read, equal to the sum of childrenLeft over the stack.
    std::uint64_t promised = 0;
    for (std::uint32_t n = 0; n < count; ++n)
    {
        f.SetRecord("node", n);
        // Several parents can fill up at once: after the last leaf of a deep branch, every
        // ancestor without further children goes before the next node finds its parent.
        while (!open.empty() && open.back().childrenLeft == 0)
            open.pop_back();
        AbcLaterNode& node = m_nodes[n];
        if (n != 0)
        {
            if (open.empty())
                f.Fail("the node tree ends at offset " + std::to_string(f.Position()) + " after " +
                       std::to_string(n) + " nodes, but the Header announces " +
                       std::to_string(count));
            node.parent = static_cast<std::int32_t>(open.back().node);
            --open.back().childrenLeft;
            // One promised child has now arrived; this must precede the room calculation below, or
            // the node would be counted twice.
            --promised;
        }
        ReadString(f, node.name);
        node.index = f.U16();
        node.flags = f.U8();
        for (float& element : node.bind)
            element = f.F32();
        node.childCount = f.U32();
        // Nodes after this one, less those owed to open parents. With 5 nodes, a root with 2
        // children has room for 4 and sets promised to 2; its first child then has room for 5 - 1
        // - 1 - 1 = 2. Holding each count to the room keeps promised within the nodes that remain,
        // so the subtraction cannot wrap and no parent is left short when the loop ends.
        const std::uint64_t room = count - 1 - n - promised;
        if (node.childCount > room)
            f.FailAt(f.Position() - 4, "the node announces " + std::to_string(node.childCount) +
                                           " children at offset " +
                                           std::to_string(f.Position() - 4) +
                                           ", but the Header's " + std::to_string(count) +
                                           " nodes leave room for " + std::to_string(room));
        if (node.childCount != 0)
        {
            open.push_back({n, node.childCount});
            promised += node.childCount;
        }
    }
    // The weight sets follow the last node within the same section, so the section's end is
    // checked only after them.
    ReadWeightSets(f);
    EndSection(f, kNodes);
}

void AbcLaterModel::ReadWeightSets(AbcCursor& f)
{
    f.SetRecord("weight set count");
    const std::uint32_t count = f.U32();
    RequireHeaderCount(f, "weight sets", count, m_header.weightSetCount);
    f.RequireRecords(count, kMinWeightSetBytes, "weight sets");
    m_weightSets.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        f.SetRecord("weight set", i);
        AbcLaterWeightSet& set = m_weightSets[i];
        ReadString(f, set.name);
        const std::uint32_t values = f.U32();
        // The check on the set count covered only each set's fixed fields, so every value count
        // needs its own before the resize.
        f.RequireRecords(values, 4, "weight-set values");
        set.values.resize(values);
        for (float& value : set.values)
            value = f.F32();
    }
}

// Must run before ReadAnimBindings, which takes its number of blocks from the size of
// m_childModels.
void AbcLaterModel::ReadChildModels(AbcCursor& f)
{
    if (!BeginSection(f, kChildModels, m_header.childModelCount))
        return;
    f.SetRecord("child model count");
    const std::uint32_t count = f.U32();
    RequireHeaderCount(f, "child models", count, m_header.childModelCount);
    const std::uint64_t nodes = m_header.nodeCount;
    f.RequireRecords(count, kMinChildModelBytes + nodes * kTransformBytes, "child models");
    m_childModels.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        f.SetRecord("child model", i);
        AbcLaterChildModel& child = m_childModels[i];
        // Entry 0 is the model itself and carries no file name.
        if (i != 0)
            ReadString(f, child.fileName);
        child.id = f.U32();
        // Checked again for each entry, because the file names read so far were not part of the
        // minimum above.
        f.RequireRecords(nodes, kTransformBytes, "node transforms");
        child.transforms.resize(nodes);
        for (AbcTransform& transform : child.transforms)
        {
            ReadVector(f, transform.position);
            ReadQuaternion(f, transform.rotation);
        }
    }
    EndSection(f, kChildModels);
}
