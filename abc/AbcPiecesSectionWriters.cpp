// The Nodes, ChildModels, Animation, Sockets and AnimBindings sections of a file of pieces.
#include "abc/AbcPiecesWriter.h"

#include "abc/AbcRecordReader.h"

#include <vector>

// Writes the node tree and then the weight sets. The loop mirrors the walk in ReadNodes: a stack
// holds how many children each open parent still awaits, so a tree that passes here also meets the
// reader's checks. With child counts 2, 1, 0, 0, node 1 goes under node 0, node 2 under node 1 and
// node 3 under node 0 again.
void CAbcPiecesWriter::WriteNodes()
{
    CAbcByteSink& s = *m_sink;
    const abc::Array<AbcPiecesNode>& nodes = m_model.m_nodes;
    s.SetRecord("node", 0);
    if (nodes.empty())
        s.Fail(CAbcWriteError::Kind::Inconsistent, "the model has no root node");
    // The child counts must build one tree of exactly the model's nodes, in depth-first order.
    std::vector<std::uint32_t> childrenLeft;
    // Equals the sum of childrenLeft: the nodes already announced as children but not reached yet.
    std::uint64_t promised = 0;
    for (std::size_t n = 0; n < nodes.size(); ++n)
    {
        s.SetRecord("node", n);
        // A loop and not a single test, because the last child of a last child completes several
        // ancestors at once.
        while (!childrenLeft.empty() && childrenLeft.back() == 0)
            childrenLeft.pop_back();
        if (n != 0)
        {
            if (childrenLeft.empty())
                s.Fail(CAbcWriteError::Kind::Inconsistent,
                       "the child counts close the tree after " + std::to_string(n) +
                           " nodes, but the model has " + std::to_string(nodes.size()));
            --childrenLeft.back();
            --promised;
        }
        const AbcPiecesNode& node = nodes[n];
        // Nodes still to come, less those promised to open parents. For the counts 2, 1, 0, 0,
        // node 1 finds 4 - 1 - 1 - 1 = 1 free place. The checks on earlier nodes keep promised
        // within the nodes left, so the unsigned subtraction cannot wrap.
        if (node.childCount > nodes.size() - 1 - n - promised)
            s.Fail(CAbcWriteError::Kind::Inconsistent,
                   "the node has " + std::to_string(node.childCount) +
                       " children, more than the nodes after it");
        s.Text(node.name, "node name");
        s.U16(node.index);
        s.U8(node.flags);
        s.Raw(node.bind, sizeof node.bind);
        s.U32(node.childCount);
        if (node.childCount != 0)
        {
            childrenLeft.push_back(node.childCount);
            promised += node.childCount;
        }
    }
    if (promised != 0)
        s.Fail(CAbcWriteError::Kind::Inconsistent, "the child counts announce " +
                                                       std::to_string(promised) +
                                                       " more nodes than the model has");

    // The weight sets belong to the Nodes section and follow the last node directly; ReadNodes
    // expects them before the section ends.
    s.SetRecord("weight set count");
    s.Count(m_model.m_weightSets.size(), "weight sets");
    for (std::size_t i = 0; i < m_model.m_weightSets.size(); ++i)
    {
        const AbcPiecesWeightSet& set = m_model.m_weightSets[i];
        s.SetRecord("weight set", i);
        s.Text(set.name, "weight set name");
        s.Count(set.values.size(), "weight-set values");
        s.Raw(set.values.data(), set.values.size() * sizeof(float));
    }
}

// Each entry holds a name (except entry 0), an id and one transform per node, the order in which
// ReadChildModels takes them.
void CAbcPiecesWriter::WriteChildModels()
{
    CAbcByteSink& s = *m_sink;
    s.SetRecord("child model count");
    s.Count(m_model.m_childModels.size(), "child models");
    for (std::size_t i = 0; i < m_model.m_childModels.size(); ++i)
    {
        const AbcPiecesChildModel& child = m_model.m_childModels[i];
        s.SetRecord("child model", i);
        // Entry 0 is the model itself, stored without a name.
        if (i != 0)
            s.Text(child.fileName, "child model's file name");
        else if (!child.fileName.text.IsEmpty())
            s.Fail(CAbcWriteError::Kind::OutsideLayout,
                   "entry 0, the model itself, has no field for the file name \"" +
                       std::string(child.fileName.text.Bytes()) + "\"");
        s.U32(child.id);
        // The entry states no number of transforms: the reader takes the Header's node count
        // instead. One too many or too few would shift everything after it.
        RequireTransforms(child.transforms.size(), m_model.m_nodes.size(), "node transforms");
        // Copied as one block, which relies on AbcTransform lying in memory just as in the file:
        // position, then rotation, kTransformBytes in all without padding.
        s.Raw(child.transforms.data(), child.transforms.size() * kTransformBytes);
    }
}

void CAbcPiecesWriter::WriteAnimations()
{
    CAbcByteSink& s = *m_sink;
    s.SetRecord("animation count");
    s.Count(m_model.m_animations.size(), "animations");
    for (std::size_t a = 0; a < m_model.m_animations.size(); ++a)
    {
        const AbcPiecesAnimation& animation = m_model.m_animations[a];
        s.SetRecord("animation", a);
        s.Vector(animation.dims);
        s.Text(animation.name, "animation name");
        s.U32(animation.unknown);
        s.U32(animation.interpolationMs);
        s.Count(animation.keys.size(), "keys");
        for (std::size_t k = 0; k < animation.keys.size(); ++k)
        {
            s.SetPart("key", k);
            s.U32(animation.keys[k].timeMs);
            // An empty command is written too, since every key has the field, although
            // ComputePiecesTotals leaves it out of the string totals.
            s.Text(animation.keys[k].command, "key's command");
        }
        s.SetPart("node tracks");
        // Only the key count is stored, so the tracks must hold exactly nodes times keys: 3 nodes
        // and 4 keys need 12 transforms, and no keys need none. The product is taken in 64 bits.
        RequireTransforms(animation.transforms.size(),
                          std::uint64_t{m_model.m_nodes.size()} * animation.keys.size(),
                          "node transforms");
        s.Raw(animation.transforms.data(), animation.transforms.size() * kTransformBytes);
    }
}

void CAbcPiecesWriter::WriteSockets()
{
    CAbcByteSink& s = *m_sink;
    s.SetRecord("socket count");
    s.Count(m_model.m_sockets.size(), "sockets");
    for (std::size_t i = 0; i < m_model.m_sockets.size(); ++i)
    {
        const AbcPiecesSocket& socket = m_model.m_sockets[i];
        s.SetRecord("socket", i);
        RequireNode(socket.node, "the socket");
        s.U32(socket.node);
        s.Text(socket.name, "socket name");
        // Rotation comes before position here, the reverse of a child model's transforms.
        s.Rotation(socket.rotation);
        s.Vector(socket.position);
    }
}

void CAbcPiecesWriter::WriteAnimBindings()
{
    CAbcByteSink& s = *m_sink;
    // One block per child model, without a count of its own; Write() holds the two together.
    for (std::size_t b = 0; b < m_model.m_animBindings.size(); ++b)
    {
        const abc::Array<AbcPiecesAnimBinding>& block = m_model.m_animBindings[b];
        s.SetRecord("binding block", b);
        // An empty block still writes its count of 0; without it, the following blocks would be
        // matched to the wrong child models.
        s.Count(block.size(), "anim bindings");
        for (std::size_t i = 0; i < block.size(); ++i)
        {
            s.SetPart("binding", i);
            s.Text(block[i].animation, "binding's animation name");
            s.Vector(block[i].dims);
            s.Vector(block[i].translation);
        }
    }
}
