// The Nodes section of the later versions (the node tree in depth-first order, then the weight
// sets) and the ChildModels section, whose entries hold one transform per node.
#include "abc/AbcCountedRecords.h"
#include "abc/AbcPiecesModel.h"
#include "abc/AbcRecordReader.h"

namespace
{

// Name length, index, flags, bind matrix and child count.
constexpr std::uint64_t kMinPiecesNodeBytes = 2 + 2 + 1 + 64 + 4;
constexpr std::uint64_t kMinWeightSetBytes = 6;
constexpr std::uint64_t kMinChildModelBytes = 4;

struct OpenParent
{
    std::uint32_t node;
    std::uint32_t childrenLeft;
};

} // namespace

void CAbcPiecesModel::ReadNodes(CAbcCursor& f)
{
    BeginSection(f, kNodes, kRequired);
    const std::uint32_t count = m_header.nodeCount;
    f.SetRecord("node", 0);
    if (count == 0)
        f.Fail("the Header announces no nodes, but the tree has a root at offset " +
               std::to_string(f.Position()));
    f.RequireRecords(count, kMinPiecesNodeBytes, "nodes");
    m_nodes.resize(count);

    // The tree is read without recursion: the parents whose children are still to come stand on
    // a stack, and every child count is held to the nodes the Header leaves for it.
    abc::Array<OpenParent> open;
    std::uint64_t promised = 0;
    for (std::uint32_t n = 0; n < count; ++n)
    {
        f.SetRecord("node", n);
        while (!open.empty() && open.back().childrenLeft == 0)
            open.pop_back();
        AbcPiecesNode& node = m_nodes[n];
        if (n != 0)
        {
            if (open.empty())
                f.Fail("the node tree ends at offset " + std::to_string(f.Position()) + " after " +
                       std::to_string(n) + " nodes, but the Header announces " +
                       std::to_string(count));
            node.parent = static_cast<std::int32_t>(open.back().node);
            --open.back().childrenLeft;
            --promised;
        }
        ReadString(f, node.name);
        node.index = f.U16();
        node.flags = f.U8();
        for (float& element : node.bind)
            element = f.F32();
        node.childCount = f.U32();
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
    ReadWeightSets(f);
    EndSection(f, kNodes);
}

void CAbcPiecesModel::ReadWeightSets(CAbcCursor& f)
{
    ReadAnnouncedRecords(
        f, "weight set count", m_header.weightSetCount,
        {.what = "weight sets", .leastBytes = kMinWeightSetBytes, .record = "weight set"},
        m_weightSets,
        [&](AbcPiecesWeightSet& set)
        {
            ReadString(f, set.name);
            ReadCountedRecords(f, f.U32(), {.what = "weight-set values", .leastBytes = 4},
                               set.values, [&](float& value) { value = f.F32(); });
        });
}

void CAbcPiecesModel::ReadChildModels(CAbcCursor& f)
{
    if (!BeginSection(f, kChildModels, m_header.childModelCount))
        return;
    const std::uint64_t nodes = m_header.nodeCount;
    ReadAnnouncedRecords(
        f, "child model count", m_header.childModelCount,
        {.what = "child models",
         .leastBytes = kMinChildModelBytes + nodes * kTransformBytes,
         .record = "child model"},
        m_childModels,
        [&](AbcPiecesChildModel& child, std::uint64_t i)
        {
            // Entry 0 is the model itself and carries no file name.
            if (i != 0)
                ReadString(f, child.fileName);
            child.id = f.U32();
            ReadCountedRecords(f, nodes, {.what = "node transforms", .leastBytes = kTransformBytes},
                               child.transforms,
                               [&](AbcTransform& transform)
                               {
                                   ReadVector(f, transform.position);
                                   ReadQuaternion(f, transform.rotation);
                               });
        });
    EndSection(f, kChildModels);
}
