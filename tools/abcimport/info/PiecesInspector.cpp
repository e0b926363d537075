/*
 * Turns a loaded pieces model into the plain structs that the text and JSON writers print, so that
 * both forms show the same contents. Strings are copied as raw bytes and converted to UTF-8 only
 * when written. Geometry and keys are reduced to counts, times and command strings. The model's
 * own lists are copied first; the records of the child models are then laid over the finished
 * entries, which they address by index.
 */
#include "tools/abcimport/info/PiecesInfo.h"

namespace
{

std::string Bytes(const AbcString& text)
{
    return std::string(text.text.Bytes());
}

std::array<float, 3> Floats(const Vec3& v)
{
    return {v.x, v.y, v.z};
}

// The nodes in their stored order, each one level below its parent, whose depth is already known.
std::vector<PiecesInfoNode> NodeList(const CAbcPiecesModel& model)
{
    // One pass is enough because a parent's depth is read from the list built so far. Parents -1,
    // 0, 1, 0 give depths 0, 1, 2, 1. Each parent must therefore be stored before its children; an
    // index not yet in the list would read past its end.
    std::vector<PiecesInfoNode> nodes;
    nodes.reserve(model.m_nodes.size());
    for (const AbcPiecesNode& node : model.m_nodes)
    {
        const std::size_t depth =
            node.parent < 0 ? 0 : nodes[static_cast<std::size_t>(node.parent)].depth + 1;
        nodes.push_back({Bytes(node.name), node.index, node.flags, depth});
    }
    return nodes;
}

} // namespace

PiecesInfoModel DescribePiecesModel(const CAbcPiecesModel& model,
                                    const ChildModelsOutcome& children)
{
    PiecesInfoModel info;
    const AbcPiecesHeader& h = model.m_header;
    info.version = h.version;
    // Both reports print the counts in this order, and the JSON form uses the names as keys, so
    // renaming one changes what scripts see. The entries keep bare pointers, which is fine for
    // literals as they last as long as the program.
    info.counts = {{"keyframes", h.keyFrameCount},
                   {"animations", h.animationCount},
                   {"nodes", h.nodeCount},
                   {"pieces", h.pieceCount},
                   {"childModels", h.childModelCount},
                   {"triangles", h.triangleCount},
                   {"vertices", h.vertexCount},
                   {"weights", h.weightCount},
                   {"lods", h.lodCount},
                   {"sockets", h.socketCount},
                   {"weightSets", h.weightSetCount},
                   {"strings", h.stringCount},
                   {"stringLengths", h.stringLengths}};
    info.command = Bytes(h.command);
    info.radius = h.radius;
    info.lodDistances.assign(h.lodDistances.begin(), h.lodDistances.end());
    for (const AbcPiecesPiece& piece : model.m_pieces)
    {
        PiecesInfoPiece& entry = info.pieces.emplace_back();
        entry.name = Bytes(piece.name);
        entry.textureIndex = piece.textureIndex;
        // Below version 10 the weight stays absent, so that the model's field is not reported as
        // if the file had stored it.
        if (h.version >= 10)
            entry.lodWeight = piece.lodWeight;
        for (const AbcPiecesLod& lod : piece.lods)
            entry.levels.push_back({lod.triangles.size(), lod.vertices.size()});
    }
    info.nodes = NodeList(model);
    for (const AbcPiecesWeightSet& set : model.m_weightSets)
        info.weightSets.push_back({Bytes(set.name), {set.values.begin(), set.values.end()}});
    // The record is left empty here and filled in further down, once all entries exist.
    for (const AbcPiecesChildModel& child : model.m_childModels)
        info.childModels.push_back({Bytes(child.fileName), child.id, {}});
    for (const AbcPiecesAnimation& animation : model.m_animations)
    {
        PiecesInfoAnimation& entry = info.animations.emplace_back();
        entry.name = Bytes(animation.name);
        entry.keys = animation.keys.size();
        // The last stored key gives the length. The test is needed because back() must not be
        // called on an empty list.
        entry.lengthMs = animation.keys.empty() ? 0 : animation.keys.back().timeMs;
        entry.interpolationMs = animation.interpolationMs;
        entry.dims = Floats(animation.dims);
        for (const AbcPiecesKey& key : animation.keys)
            if (!key.command.text.IsEmpty())
                entry.commands.push_back({key.timeMs, Bytes(key.command)});
    }
    // The animations of a child stand together in the model's list: with firstAnimation 5 and
    // animations 2, numbers 5 and 6 get this child's entry. Those in no record's range keep 0, the
    // model itself, as they all do with the default empty outcome. The bounds keep a record that
    // does not fit this model from writing outside the lists.
    for (const ChildModelRecord& record : children.children)
    {
        if (record.entry < info.childModels.size())
            info.childModels[record.entry].record = record;
        for (std::size_t a = record.firstAnimation;
             a < record.firstAnimation + record.animations && a < info.animations.size(); ++a)
            info.animations[a].childModel = record.entry;
    }
    // The node's index is replaced by its name. It is used without a check, so it must be a valid
    // index into m_nodes.
    for (const AbcPiecesSocket& socket : model.m_sockets)
        info.sockets.push_back(
            {Bytes(socket.name),
             Bytes(model.m_nodes[socket.node].name),
             Floats(socket.position),
             {socket.rotation.x, socket.rotation.y, socket.rotation.z, socket.rotation.w}});
    for (const auto& block : model.m_animBindings)
    {
        auto& entries = info.bindings.emplace_back();
        for (const AbcPiecesAnimBinding& binding : block)
            entries.push_back(
                {Bytes(binding.animation), Floats(binding.dims), Floats(binding.translation)});
    }
    return info;
}
