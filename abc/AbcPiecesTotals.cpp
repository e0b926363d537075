/*
 * Counts what the Header must state by walking the model's records, without consulting the counts
 * stored in m_header. Texts pass through one set, so a name shared by a node and an animation
 * counts once.
 */
#include "abc/AbcPiecesTotals.h"

#include "abc/AbcPiecesModel.h"

#include <string_view>
#include <unordered_set>

AbcPiecesTotals ComputePiecesTotals(const CAbcPiecesModel& model)
{
    AbcPiecesTotals totals;
    for (const AbcPiecesPiece& piece : model.m_pieces)
        for (const AbcPiecesLod& lod : piece.lods)
        {
            totals.triangles += lod.triangles.size();
            totals.vertices += lod.vertices.size();
            // Takes the weights in use, not the six slots every vertex has.
            for (const AbcPiecesVertex& vertex : lod.vertices)
                totals.weights += vertex.weightCount;
        }

    std::unordered_set<std::string_view> strings;
    auto add = [&](const AbcString& text)
    {
        // Bytes are added only on first insertion: "ab", "ab", "c" make 2 strings of 3 bytes.
        if (strings.insert(text.text.Bytes()).second)
            totals.stringBytes += text.text.Bytes().size();
    };
    for (const AbcPiecesNode& node : model.m_nodes)
        add(node.name);
    for (const AbcPiecesAnimation& animation : model.m_animations)
    {
        totals.keyFrames += animation.keys.size();
        add(animation.name);
        for (const AbcPiecesKey& key : animation.keys)
            if (!key.command.text.IsEmpty())
                add(key.command);
    }
    // Starts at 1 because entry 0 is stored without a file name.
    for (std::size_t i = 1; i < model.m_childModels.size(); ++i)
        add(model.m_childModels[i].fileName);
    if (!model.m_header.command.text.IsEmpty())
        add(model.m_header.command);
    totals.strings = strings.size();
    return totals;
}
