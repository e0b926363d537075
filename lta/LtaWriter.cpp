/*
 * Turns a model into LTA text, in a string or a file. WriteLta checks the whole model first, then
 * sends one node tree through a CLtaEmitter: the load commands, the hierarchy, a shape for each
 * level of each piece and an animset for each animation. These parts refer to each other by name
 * or by position, so names must be unique and lists keep the model's order. Each BeginNode or
 * BeginList needs an End of its own, innermost first. WriteLtaItem stands apart: it writes back an
 * item of a parsed tree.
 */
#include "lta/LtaWriter.h"

#include "abc/AbcMessageText.h"
#include "lta/LtaLeftOut.h"

#include <cmath>
#include <cstdio>
#include <set>

namespace
{

std::string_view Name(const AbcString& text)
{
    return text.text.Bytes();
}

// Level 0's shape is named after its piece, a coarser level k after the piece and "_LOD<k>".
std::string ShapeName(const AbcPiecesPiece& piece, std::size_t level)
{
    std::string name(Name(piece.name));
    if (level != 0)
        name += "_LOD" + std::to_string(level);
    return name;
}

std::string Quoted(std::string_view bytes)
{
    return "\"" + EscapedBytes(bytes) + "\"";
}

class CFiniteCheck
{
public:
    void Values(const float* values, std::size_t count, const std::string& field)
    {
        for (std::size_t i = 0; i < count; ++i)
            if (!std::isfinite(values[i]))
                throw CLtaWriteError(CLtaWriteError::Kind::NotFinite, field,
                                     field + " holds a number that is not finite");
    }
    void Vector(const Vec3& v, const std::string& field) { Values(&v.x, 3, field); }
};

// Covers the floats that the writer prints, part by part, and stops at the first bad one, so the
// error names one field even if several are bad. A float newly added to the text needs a check
// here too.
void CheckFinite(const CAbcPiecesModel& model)
{
    CFiniteCheck check;
    check.Values(&model.m_header.radius, 1, "the radius");
    check.Values(model.m_header.lodDistances.data(), model.m_header.lodDistances.size(),
                 "the level-of-detail distances");
    for (const AbcPiecesNode& node : model.m_nodes)
        check.Values(node.bind, 16, "the bind matrix of the node " + Quoted(Name(node.name)));
    for (const AbcPiecesWeightSet& set : model.m_weightSets)
        check.Values(set.values.data(), set.values.size(),
                     "the weight set " + Quoted(Name(set.name)));
    for (const AbcPiecesPiece& piece : model.m_pieces)
        for (std::size_t l = 0; l < piece.lods.size(); ++l)
        {
            const AbcPiecesLod& lod = piece.lods[l];
            const std::string where =
                " of level " + std::to_string(l) + " of the piece " + Quoted(Name(piece.name));
            for (std::size_t v = 0; v < lod.vertices.size(); ++v)
            {
                const AbcPiecesVertex& vertex = lod.vertices[v];
                // The words only for a vertex that fails.
                bool finite = std::isfinite(vertex.position.x) &&
                              std::isfinite(vertex.position.y) &&
                              std::isfinite(vertex.position.z) && std::isfinite(vertex.normal.x) &&
                              std::isfinite(vertex.normal.y) && std::isfinite(vertex.normal.z);
                for (std::uint16_t w = 0; w < vertex.weightCount; ++w)
                    finite = finite && std::isfinite(vertex.weights[w].bias);
                if (finite)
                    continue;
                const std::string field = "vertex " + std::to_string(v) + where;
                check.Vector(vertex.position, "the position of " + field);
                check.Vector(vertex.normal, "the normal of " + field);
                for (std::uint16_t w = 0; w < vertex.weightCount; ++w)
                    check.Values(&vertex.weights[w].bias, 1, "a weight's bias of " + field);
            }
            for (std::size_t t = 0; t < lod.triangles.size(); ++t)
                check.Values(&lod.triangles[t].uv[0].u, 6,
                             "the texture coordinates of triangle " + std::to_string(t) + where);
        }
    for (const AbcPiecesAnimation& animation : model.m_animations)
        for (std::size_t i = 0; i < animation.transforms.size(); ++i)
        {
            const AbcTransform& t = animation.transforms[i];
            // Three position floats and four rotation floats are read as one run of seven, so the
            // two members have to stay adjacent and in this order.
            const float* values = &t.position.x;
            bool finite = true;
            for (int k = 0; k < 7; ++k)
                finite = finite && std::isfinite(values[k]);
            if (finite)
                continue;
            const std::size_t keys = animation.keys.size();
            // The transforms lie node after node, each node with one per key. With 10 keys,
            // transform 23 is key 3 of node 2, since 23 / 10 = 2 and 23 % 10 = 3. With no keys the
            // division is avoided and both count as 0.
            const std::size_t node = keys == 0 ? 0 : i / keys;
            const std::string nodeName =
                node < model.m_nodes.size() ? Quoted(Name(model.m_nodes[node].name)) : "?";
            check.Values(values, 7,
                         "key " + std::to_string(keys == 0 ? 0 : i % keys) + " of the node " +
                             nodeName + " in the animation " + Quoted(Name(animation.name)));
        }
    for (const AbcPiecesSocket& socket : model.m_sockets)
    {
        check.Vector(socket.position, "the position of the socket " + Quoted(Name(socket.name)));
        check.Values(&socket.rotation.x, 4,
                     "the rotation of the socket " + Quoted(Name(socket.name)));
    }
    // Only the first list of bindings is looked at, as it is the only one WriteLtaOnLoadCmds
    // writes.
    if (!model.m_animBindings.empty())
        for (const AbcPiecesAnimBinding& binding : model.m_animBindings[0])
        {
            const std::string of = " of the binding " + Quoted(Name(binding.animation));
            check.Vector(binding.dims, "the dims" + of);
            check.Vector(binding.translation, "the translation" + of);
        }
}

void CheckNames(const CAbcPiecesModel& model)
{
    // This set can hold views, since the names stay in the model; the shape names below are made
    // on the spot and need strings of their own.
    std::set<std::string_view> nodes;
    for (const AbcPiecesNode& node : model.m_nodes)
        if (!nodes.insert(Name(node.name)).second)
            throw CLtaWriteError(CLtaWriteError::Kind::DuplicateName, std::string(Name(node.name)),
                                 "two nodes are named " + Quoted(Name(node.name)) +
                                     ", and LTA names nodes by name");
    std::set<std::string> shapes;
    // A clash can come from the suffix alone: level 1 of a piece "arm" and level 0 of a piece
    // "arm_LOD1" would both be "arm_LOD1".
    for (const AbcPiecesPiece& piece : model.m_pieces)
        for (std::size_t l = 0; l < piece.lods.size(); ++l)
            if (!shapes.insert(ShapeName(piece, l)).second)
                throw CLtaWriteError(CLtaWriteError::Kind::DuplicateName, ShapeName(piece, l),
                                     "two shapes would be named " + Quoted(ShapeName(piece, l)) +
                                         ", and LTA names shapes by name");
}

// The first animation of that name decides; a binding whose animation is not in the model gets
// 200.
std::uint32_t InterpolationOf(const CAbcPiecesModel& model, const AbcString& name)
{
    for (const AbcPiecesAnimation& animation : model.m_animations)
        if (animation.name.text == name.text)
            return animation.interpolationMs;
    return 200;
}

// Writes nested transforms from the flat node list with a stack instead of recursion. A node with
// children leaves its transform, its children node and the list in it open, and its last
// descendant closes them. For a root with two leaves the count goes from 2 to 1 at the first leaf
// and to 0 at the second, which then closes the root.
void WriteHierarchy(const CAbcPiecesModel& model, CLtaEmitter& e)
{
    e.BeginNode("hierarchy");
    e.BeginNode("children");
    e.BeginList();
    // The nodes lie in depth-first order: each open transform keeps the count of its children
    // still to come.
    std::vector<std::uint32_t> open;
    for (const AbcPiecesNode& node : model.m_nodes)
    {
        // Count this node against its parent before its own count is pushed, or it would be taken
        // from itself.
        if (!open.empty())
            --open.back();
        e.BeginNode("transform");
        e.String(Name(node.name));
        e.BeginNode("matrix");
        e.BeginList();
        for (int r = 0; r < 4; ++r)
            e.FloatList(node.bind + 4 * r, 4);
        e.End();
        e.End();
        if (node.childCount != 0)
        {
            e.BeginNode("children");
            e.BeginList();
            open.push_back(node.childCount);
            continue;
        }
        e.End();
        // One leaf can end several levels at once. If it is the last child of a last child, each
        // finished ancestor is closed in turn, with three ends for its list, its children node and
        // its transform.
        while (!open.empty() && open.back() == 0)
        {
            open.pop_back();
            e.End();
            e.End();
            e.End();
        }
    }
    // Only a tree whose counts run short leaves transforms open.
    while (!open.empty())
    {
        open.pop_back();
        e.End();
        e.End();
        e.End();
    }
    e.End();
    e.End();
    e.End();
}

void WriteShape(const AbcPiecesPiece& piece, std::size_t level, CLtaEmitter& e)
{
    const AbcPiecesLod& lod = piece.lods[level];
    const std::string name = ShapeName(piece, level);
    e.BeginNode("shape");
    e.String(name);
    e.BeginNode("geometry");
    e.BeginNode("mesh");
    e.String(name);
    e.BeginNode("vertex");
    e.BeginList();
    for (const AbcPiecesVertex& vertex : lod.vertices)
        e.FloatList(&vertex.position.x, 3);
    e.End();
    e.End();
    e.BeginNode("normals");
    e.BeginList();
    for (const AbcPiecesVertex& vertex : lod.vertices)
        e.FloatList(&vertex.normal.x, 3);
    e.End();
    e.End();
    // One uv per corner, in corner order.
    e.BeginNode("uvs");
    e.BeginList();
    for (const AbcPiecesTriangle& triangle : lod.triangles)
        for (const UVPair& uv : triangle.uv)
            e.FloatList(&uv.u, 2);
    e.End();
    e.End();
    e.BeginNode("tex-fs");
    e.BeginList();
    // Since each corner has a uv of its own, the index list just counts up: two triangles give six
    // uvs and the indices 0 to 5.
    for (std::size_t c = 0; c < lod.triangles.size() * 3; ++c)
        e.Integer(static_cast<std::int64_t>(c));
    e.End();
    e.End();
    e.BeginNode("tri-fs");
    e.BeginList();
    for (const AbcPiecesTriangle& triangle : lod.triangles)
        for (const std::uint16_t index : triangle.vertexIndex)
            e.Integer(index);
    e.End();
    e.End();
    e.End();
    e.End();
    e.BeginNode("texture-indices");
    e.BeginList();
    e.Integer(piece.textureIndex);
    e.End();
    e.End();
    e.End();
}

// Ties a shape to the nodes that move it. The target has to be spelled as WriteShape spells it,
// which is why both take it from ShapeName.
void WriteDeformer(const CAbcPiecesModel& model, const AbcPiecesPiece& piece, std::size_t level,
                   CLtaEmitter& e)
{
    e.BeginNode("add-deformer");
    e.BeginNode("skel-deformer");
    e.StringNode("target", ShapeName(piece, level));
    // Every node is an influence, in node order: a weight's influence is its node.
    e.BeginNode("influences");
    e.BeginList();
    for (const AbcPiecesNode& node : model.m_nodes)
        e.String(Name(node.name));
    e.End();
    e.End();
    e.BeginNode("weightsets");
    e.BeginList();
    for (const AbcPiecesVertex& vertex : piece.lods[level].vertices)
    {
        // A vertex held by node 2 at 0.75 and node 5 at 0.25 gives the list 2 0.75 5 0.25. One
        // without weights still gets an empty list, so that list n keeps belonging to vertex n.
        e.BeginList();
        for (std::uint16_t w = 0; w < vertex.weightCount; ++w)
        {
            e.Integer(vertex.weights[w].node);
            e.Float(vertex.weights[w].bias);
        }
        e.End();
    }
    e.End();
    e.End();
    e.End();
    e.End();
}

void WriteAnimset(const CAbcPiecesModel& model, const AbcPiecesAnimation& animation, CLtaEmitter& e)
{
    e.BeginNode("animset");
    e.String(Name(animation.name));
    e.BeginNode("keyframe");
    e.BeginNode("keyframe");
    e.BeginNode("times");
    e.BeginList();
    for (const AbcPiecesKey& key : animation.keys)
        e.Integer(key.timeMs);
    e.End();
    e.End();
    e.BeginNode("values");
    e.BeginList();
    for (const AbcPiecesKey& key : animation.keys)
        e.String(Name(key.command));
    e.End();
    e.End();
    e.End();
    e.End();
    e.BeginNode("anims");
    e.BeginList();
    const std::size_t keys = animation.keys.size();
    for (std::size_t n = 0; n < model.m_nodes.size(); ++n)
    {
        e.BeginNode("anim");
        e.StringNode("parent", Name(model.m_nodes[n].name));
        e.BeginNode("frames");
        e.BeginNode("posquat");
        e.BeginList();
        // Node n's transforms start at n * keys, so with 10 keys node 2 reads 20 to 29. The second
        // test stops at the end of the array: if the transforms run short, later nodes get shorter
        // or empty lists.
        for (std::size_t k = 0; k < keys && n * keys + k < animation.transforms.size(); ++k)
        {
            const AbcTransform& t = animation.transforms[n * keys + k];
            e.BeginList();
            e.FloatList(&t.position.x, 3);
            e.FloatList(&t.rotation.x, 4);
            e.End();
        }
        e.End();
        e.End();
        e.End();
        e.End();
    }
    e.End();
    e.End();
    e.End();
}

// A guess used only to reserve room, so the text comes out the same if it is off. A level with
// 1000 vertices and 1500 triangles adds 160000 + 150000 bytes.
std::size_t EstimatedBytes(const CAbcPiecesModel& model)
{
    std::size_t bytes = 4096 + model.m_nodes.size() * 300;
    for (const AbcPiecesPiece& piece : model.m_pieces)
        for (const AbcPiecesLod& lod : piece.lods)
            bytes += lod.vertices.size() * 160 + lod.triangles.size() * 100;
    for (const AbcPiecesAnimation& animation : model.m_animations)
        bytes += animation.transforms.size() * 110 + animation.keys.size() * 12;
    return bytes;
}

} // namespace

// Throws at the first problem and changes nothing. Numbers are checked before names, so a model
// that fails both ways is reported as NotFinite.
void CheckLtaWritable(const CAbcPiecesModel& model)
{
    CheckFinite(model);
    CheckNames(model);
}

// With shapes false the lod groups and the deformers are left out, as both refer to shapes by
// name; bindings, flags, command string, radius, sockets and weight sets do not depend on it.
void WriteLtaOnLoadCmds(const CAbcPiecesModel& model, CLtaEmitter& e, bool shapes)
{
    e.BeginNode("on-load-cmds");
    e.BeginList();

    e.BeginNode("anim-bindings");
    e.BeginList();
    if (!model.m_animBindings.empty())
        for (const AbcPiecesAnimBinding& binding : model.m_animBindings[0])
        {
            e.BeginNode("anim-binding");
            e.StringNode("name", Name(binding.animation));
            e.FloatsNode("dims", &binding.dims.x, 3);
            e.FloatsNode("translation", &binding.translation.x, 3);
            e.IntegerNode("interp-time", InterpolationOf(model, binding.animation));
            e.End();
        }
    e.End();
    e.End();

    e.BeginNode("set-node-flags");
    e.BeginList();
    for (const AbcPiecesNode& node : model.m_nodes)
    {
        e.BeginList();
        e.String(Name(node.name));
        e.Integer(node.flags);
        e.End();
    }
    e.End();
    e.End();

    if (model.m_header.command.length != 0)
        e.StringNode("set-command-string", Name(model.m_header.command));

    if (shapes)
    {
        e.BeginNode("lod-groups");
        e.BeginList();
    }
    for (const AbcPiecesPiece& piece : model.m_pieces)
    {
        if (!shapes)
            break;
        e.BeginNode("create-lod-group");
        e.String(Name(piece.name));
        // Each group's distances start with level 0's.
        e.BeginNode("lod-dists");
        e.BeginList();
        e.Float(0);
        // The distances come from the header, so each group gets the same list, however many
        // levels its piece has: 100 and 200 give 0, 100, 200.
        for (const float distance : model.m_header.lodDistances)
            e.Float(distance);
        e.End();
        e.End();
        e.BeginNode("shapes");
        e.BeginList();
        for (std::size_t l = 0; l < piece.lods.size(); ++l)
            e.String(ShapeName(piece, l));
        e.End();
        e.End();
        e.End();
    }
    if (shapes)
    {
        e.End();
        e.End();
    }

    e.FloatNode("set-global-radius", model.m_header.radius);

    if (!model.m_sockets.empty())
    {
        e.BeginNode("add-sockets");
        e.BeginList();
        for (const AbcPiecesSocket& socket : model.m_sockets)
        {
            e.BeginNode("socket");
            e.String(Name(socket.name));
            // A socket keeps its node as an index, but the text wants a name; an index past the
            // last node gives an empty parent.
            e.StringNode("parent", socket.node < model.m_nodes.size()
                                       ? Name(model.m_nodes[socket.node].name)
                                       : std::string_view());
            e.FloatsNode("pos", &socket.position.x, 3);
            e.FloatsNode("quat", &socket.rotation.x, 4);
            e.End();
        }
        e.End();
        e.End();
    }

    for (const AbcPiecesPiece& piece : model.m_pieces)
        for (std::size_t l = 0; shapes && l < piece.lods.size(); ++l)
            WriteDeformer(model, piece, l, e);

    if (!model.m_weightSets.empty())
    {
        e.BeginNode("anim-weightsets");
        e.BeginList();
        for (const AbcPiecesWeightSet& set : model.m_weightSets)
        {
            e.BeginNode("anim-weightset");
            e.StringNode("name", Name(set.name));
            e.FloatsNode("weights", set.values.data(), set.values.size());
            e.End();
        }
        e.End();
        e.End();
    }

    e.End();
    e.End();
}

void WriteLta(const CAbcPiecesModel& model, std::string& out, Warnings& warnings)
{
    out.clear();
    CheckLtaWritable(model);
    // Held back in a list of its own, so that a write that fails adds nothing to the caller's
    // warnings.
    Warnings leftOut;
    FindLeftOutOfLta(model, leftOut);
    try
    {
        out.reserve(EstimatedBytes(model));
        out += '\n';
        CLtaEmitter e(out);
        e.BeginNode("lt-model-0");
        WriteLtaOnLoadCmds(model, e);
        WriteHierarchy(model, e);
        for (const AbcPiecesPiece& piece : model.m_pieces)
            for (std::size_t l = 0; l < piece.lods.size(); ++l)
                WriteShape(piece, l, e);
        for (const AbcPiecesAnimation& animation : model.m_animations)
            WriteAnimset(model, animation, e);
        e.End();
    }
    catch (const CLtaTooLong& tooLong)
    {
        // Clearing alone keeps the storage, which may be gigabytes by now; shrink_to_fit asks for
        // it to be given back.
        out.clear();
        out.shrink_to_fit();
        throw CLtaWriteError(CLtaWriteError::Kind::TooLarge, {}, tooLong.what());
    }
    warnings.insert(warnings.end(), leftOut.begin(), leftOut.end());
}

void WriteLtaFile(const CAbcPiecesModel& model, const std::string& path, Warnings& warnings)
{
    std::string text;
    Warnings found;
    // The whole text is made before the file is opened, since "wb" empties an existing file: a
    // model that is refused leaves the file as it was.
    WriteLta(model, text, found);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closing flushes what is still buffered, so a full disk may show up only here.
    if (file != nullptr && std::fclose(file) != 0)
        written = false;
    if (!written)
        throw CLtaWriteError(CLtaWriteError::Kind::CannotWrite, path, "cannot write " + path);
    warnings.insert(warnings.end(), found.begin(), found.end());
}

// Walks down with two stacks of equal depth: one holds where each open group stops, the other the
// item to look at next in it. A group's atoms go out when it is opened and its inner groups after
// that, so for (a (b) c) the order is a, c and then (b).
void WriteLtaItem(const LtaTree& tree, std::uint32_t item, CLtaEmitter& e)
{
    // Without recursion: each open group keeps the index its items end at.
    std::vector<std::uint32_t> ends;
    // Strings have their escapes undone before the emitter gets them, while numbers and symbols
    // are passed on as spelled, so a number is not parsed and rounded.
    auto writeAtom = [&](std::uint32_t i)
    {
        const LtaItemKind kind = tree[i].kind;
        if (kind == LtaItemKind::String)
            e.String(tree.StringValue(i));
        else
            e.Symbol(tree.Bytes(i));
    };
    auto open = [&](std::uint32_t group)
    {
        std::uint32_t first = LtaTree::FirstItem(group);
        if (tree[group].kind == LtaItemKind::Node)
        {
            e.BeginNode(tree.Kind(group));
            // BeginNode has been given the kind already, so the head symbol is stepped over, or it
            // would be written twice.
            first = tree.After(first);
        }
        else
            e.BeginList();
        // Atoms on the opening line, before any group.
        for (std::uint32_t i = first; i < tree.ItemsEnd(group); i = tree.After(i))
            if (!tree[i].IsGroup())
                writeAtom(i);
        ends.push_back(tree.ItemsEnd(group));
        return first;
    };
    if (!tree[item].IsGroup())
    {
        writeAtom(item);
        return;
    }
    // The next group item to write within each open group.
    std::vector<std::uint32_t> next{open(item)};
    while (!next.empty())
    {
        std::uint32_t& i = next.back();
        while (i < ends.back() && !tree[i].IsGroup())
            i = tree.After(i);
        if (i >= ends.back())
        {
            e.End();
            ends.pop_back();
            next.pop_back();
            continue;
        }
        const std::uint32_t group = i;
        // The reference i points into the vector that push_back may move. So the index is copied
        // and i is stepped past the whole group before the push, and i is not used after it.
        i = tree.After(i);
        next.push_back(open(group));
    }
}
