/*
 * Writes what the host's model has no place for as the text of a single LTA node.
 * CarriedModelBlock sends one section after another through the same emitter, so each BeginNode
 * and BeginList needs its own End for the lists to nest. Floats are checked before they are
 * written: one that is not finite drops its item, or with the bind matrices the whole list. Entry
 * 0 of the child models stands for the model itself, so it gives the model's id and the child
 * lists begin at 1. A last pass over the finished text sets the line ends.
 */
#include "import/steps/CarriedBlock.h"

#include "convert/PiecesMeshBuilder.h"
#include "lta/LtaEmitter.h"
#include "lta/LtaWriteError.h"
#include "lta/LtaWriter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace
{

std::string_view Text(const AbcString& s)
{
    return s.text.Bytes();
}

// Reads `count` floats in a row from `values`; callers pass the address of an x member and rely on
// y, z and w following it in memory.
bool Finite(const float* values, std::size_t count)
{
    return std::all_of(values, values + count, [](float v) { return std::isfinite(v); });
}

bool FiniteTransform(const AbcTransform& t)
{
    return Finite(&t.position.x, 3) && Finite(&t.rotation.x, 4);
}

// The comparison is exact. A rotation with w = -1 turns nothing either, yet it does not count as
// identity and is written out; a NaN equals nothing, so it fails here too.
bool IsIdentity(const AbcTransform& t)
{
    return t.position.x == 0 && t.position.y == 0 && t.position.z == 0 && t.rotation.x == 0 &&
           t.rotation.y == 0 && t.rotation.z == 0 && t.rotation.w == 1;
}

void WriteTransform(const AbcTransform& t, CLtaEmitter& e)
{
    e.BeginList();
    e.FloatList(&t.position.x, 3);
    e.FloatList(&t.rotation.x, 4);
    e.End();
}

void WriteOnLoadCmds(const CAbcPiecesModel& model, CLtaEmitter& e)
{
    // A model LTA cannot hold (a number that is not finite, two nodes of one name) keeps its
    // commands out of the block; the export then gives them their defaults.
    try
    {
        // The check throws before anything has gone to the emitter, so a refused model leaves no
        // half-written node in the block.
        CheckLtaWritable(model);
    }
    catch (const CLtaWriteError&)
    {
        return;
    }
    WriteLtaOnLoadCmds(model, e, false);
}

} // namespace

std::string CarriedModelBlock(const CAbcPiecesModel& model, std::uint32_t lod,
                              std::size_t ownAnimations, std::size_t fileAnimations)
{
    std::string text;
    CLtaEmitter e(text);
    e.WriteExactFloats();
    e.BeginNode("abc-model");
    e.IntegerNode("version", model.m_header.version);
    // A model with no ChildModels entries has no id of its own to give and gets 0.
    e.IntegerNode("model-id", model.m_childModels.empty() ? 0 : model.m_childModels[0].id);
    e.IntegerNode("level", lod);
    e.IntegerNode("own-animations", static_cast<std::int64_t>(ownAnimations));

    e.BeginNode("node-names");
    e.BeginList();
    for (const AbcPiecesNode& node : model.m_nodes)
        e.String(Text(node.name));
    e.End();
    e.End();

    WriteOnLoadCmds(model, e);

    e.BeginNode("frame-strings");
    e.BeginList();
    // Key strings of joined child animations are not the file's and stay out: with 3 file
    // animations of 5, only 0 to 2 are visited. The minimum keeps the index in range should the
    // count passed in be larger than the list.
    for (std::size_t a = 0; a < std::min(fileAnimations, model.m_animations.size()); ++a)
        for (const AbcPiecesKey& key : model.m_animations[a].keys)
            if (key.command.length > 0)
            {
                e.BeginList();
                e.String(Text(model.m_animations[a].name));
                e.Integer(key.timeMs);
                e.String(Text(key.command));
                e.End();
            }
    e.End();
    e.End();

    e.BeginNode("child-models");
    e.BeginList();
    for (std::size_t c = 1; c < model.m_childModels.size(); ++c)
    {
        e.BeginList();
        e.String(Text(model.m_childModels[c].fileName));
        e.Integer(model.m_childModels[c].id);
        e.End();
    }
    e.End();
    e.End();

    e.BeginNode("child-relations");
    e.BeginList();
    for (std::size_t c = 1; c < model.m_childModels.size(); ++c)
    {
        // A child is left out when all its transforms are identity, which also holds for one with
        // no transforms, since all_of is true of an empty range. If a single one differs, the full
        // list is written, identities included, so that each keeps its position.
        const AbcPiecesChildModel& child = model.m_childModels[c];
        // Items that hold a number which is not finite are left out: the export gives them
        // their defaults.
        if (std::all_of(child.transforms.begin(), child.transforms.end(), IsIdentity) ||
            !std::all_of(child.transforms.begin(), child.transforms.end(), FiniteTransform))
            continue;
        e.BeginList();
        e.String(Text(child.fileName));
        e.BeginList();
        for (const AbcTransform& t : child.transforms)
            WriteTransform(t, e);
        e.End();
        e.End();
    }
    e.End();
    e.End();

    e.BeginNode("anim-binding-blocks");
    e.BeginList();
    for (std::size_t b = 1; b < model.m_animBindings.size(); ++b)
    {
        // The list is opened even for a block that ends up with no binding, so position still
        // tells the block: the second list is block 2 whatever block 1 held.
        e.BeginList();
        for (const AbcPiecesAnimBinding& binding : model.m_animBindings[b])
        {
            // Only this binding is dropped; the others carry their animation's name and do not
            // depend on position.
            if (!Finite(&binding.dims.x, 3) || !Finite(&binding.translation.x, 3))
                continue;
            e.BeginList();
            e.String(Text(binding.animation));
            e.FloatList(&binding.dims.x, 3);
            e.FloatList(&binding.translation.x, 3);
            e.End();
        }
        e.End();
    }
    e.End();
    e.End();

    // The matrices stand by node position, so one that holds a number which is not finite leaves
    // them all out: the export then works every bind out from the joints.
    const bool bindsFinite =
        std::all_of(model.m_nodes.begin(), model.m_nodes.end(),
                    [](const AbcPiecesNode& node) { return Finite(node.bind, 16); });
    e.BeginNode("bind-matrices");
    e.BeginList();
    for (std::size_t n = 0; bindsFinite && n < model.m_nodes.size(); ++n)
    {
        e.BeginList();
        // The 16 floats go out as four lists of four; row 2, for instance, begins at bind + 8.
        for (int row = 0; row < 4; ++row)
            e.FloatList(model.m_nodes[n].bind + row * 4, 4);
        e.End();
    }
    e.End();
    e.End();

    // The mesh builder names material i after the i-th texture index the pieces use.
    const std::vector<std::uint16_t> textures = CPiecesMeshBuilder(model, lod).UsedTextures();
    e.BeginNode("materials");
    e.BeginList();
    for (std::size_t rank = 0; rank < textures.size(); ++rank)
    {
        e.BeginList();
        // The number in the name is the rank plus one, and the first has none: texture indices 4
        // and 7 give "Texture" with 4 and "Texture 2" with 7.
        e.String(rank == 0 ? std::string("Texture") : "Texture " + std::to_string(rank + 1));
        e.Integer(textures[rank]);
        e.End();
    }
    e.End();
    e.End();

    e.BeginNode("pieces");
    e.BeginList();
    for (const AbcPiecesPiece& piece : model.m_pieces)
    {
        // The three settings are copied side by side because Finite needs them adjacent.
        const float settings[] = {piece.specularPower, piece.specularScale, piece.lodWeight};
        if (!Finite(settings, 3))
            continue;
        e.BeginList();
        e.String(Text(piece.name));
        e.Float(piece.specularPower);
        e.Float(piece.specularScale);
        e.Float(piece.lodWeight);
        e.End();
    }
    e.End();
    e.End();

    // Written only when levels are missing from the import: 3 levels give 2. The test also keeps a
    // count of 0 from being taken below zero.
    if (model.m_header.lodCount > 1)
        e.IntegerNode("lods-left-out", model.m_header.lodCount - 1);
    e.End();

    // The comment's lines end as its timeline's do.
    std::string block;
    // Leaves room for one added '\r' in every 16 characters; text with shorter lines still fits,
    // at the cost of the string growing.
    block.reserve(text.size() + text.size() / 16);
    for (const char c : text)
    {
        if (c == '\n')
            block += '\r';
        block += c;
    }
    return block;
}
