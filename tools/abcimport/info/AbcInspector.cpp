/*
 * Turns the outcome of one load into a plain report structure that the text and JSON writers can
 * print without touching the model again. The section chain is copied even when loading failed, as
 * long as a model object exists, while the contents are described only after a successful load.
 * The import's verdict and the joint and skinned verdicts are then taken from the same input, so
 * all parts of the report speak of the same bytes. For the geometry model, the node tree is walked
 * recursively and the counts are worked out per node.
 */
#include "tools/abcimport/info/AbcInfo.h"
#include "words/ConverterLines.h"
#include "words/ImportRefusal.h"

#include "tools/abcimport/info/JointsVerdict.h"

namespace
{

std::string Bytes(const AbcString& text)
{
    return std::string(text.text.Bytes());
}

// The loader's verdict in the report's words.
InfoSection Section(const AbcChainSection& walked)
{
    // The fields are filled by position, in the order InfoSection declares them. Each case below
    // then sets one of the last two, and the writers rely on an empty readAs to mean that the note
    // applies.
    InfoSection section{walked.name, walked.offset, walked.next, {}, {}};
    switch (walked.verdict)
    {
    case AbcSectionVerdict::Read:
        section.readAs = walked.readAs;
        break;
    case AbcSectionVerdict::Unknown:
        section.note = "unknown section, passed over";
        break;
    case AbcSectionVerdict::Superseded:
        section.note = std::string("passed over: a later ") + walked.known + " section is read";
        break;
    case AbcSectionVerdict::AbsentAtZero:
        section.note =
            std::string("passed over: offset 0 marks an absent ") + walked.known + " section";
        break;
    }
    return section;
}

// Builds the subtree under the node by recursion. Each call scans all the vertices and triangles
// of the model, so the cost grows with nodes times geometry.
InfoNode DescribeNode(const CAbcModel& model, const AbcNode& node)
{
    InfoNode info{Bytes(node.name), node.index, 0, 0, {}};
    // The vertices' node index is 8 bits wide: a node above 255 owns nothing.
    auto owned = [&](std::uint16_t vertex)
    { return model.m_vertices[vertex].nodeIndex == node.index; };
    for (std::uint32_t v = 0; v < model.m_vertexCount; ++v)
        info.vertices += owned(static_cast<std::uint16_t>(v)) ? 1 : 0;
    for (std::uint32_t t = 0; t < model.m_triangleCount; ++t)
    {
        // A triangle counts only when one node owns all three corners. With corners owned by nodes
        // 2, 2 and 3 it is counted for neither, so the nodes' triangles can add up to less than
        // the model's total.
        const AbcTriangle& triangle = model.m_triangles[t];
        if (owned(triangle.vertexIndex[0]) && owned(triangle.vertexIndex[1]) &&
            owned(triangle.vertexIndex[2]))
            ++info.triangles;
    }
    for (std::uint32_t c = 0; c < node.childCount; ++c)
        info.children.push_back(DescribeNode(model, node.children[c]));
    return info;
}

// Appends to the list in depth-first order, parent before children. A node without words adds no
// entry, but its children are still visited.
void ListVertexAnimated(const CAbcModel& model, const AbcNode& node,
                        std::vector<InfoVertexAnimatedNode>& out)
{
    if (node.wordCount != 0)
    {
        InfoVertexAnimatedNode entry{Bytes(node.name), node.wordCount, {}};
        // The counts belong to the model's animations, so every listed node gets the same
        // sequence, one per animation.
        for (std::uint32_t a = 0; a < model.m_animationCount; ++a)
            entry.keyFrames.push_back(model.m_animations[a].keyFrameCount);
        out.push_back(entry);
    }
    for (std::uint32_t c = 0; c < node.childCount; ++c)
        ListVertexAnimated(model, node.children[c], out);
}

InfoModel Describe(const CAbcModel& model)
{
    InfoModel info;
    info.headerText1 = Bytes(model.m_headerText1);
    info.headerText2 = Bytes(model.m_headerText2);
    info.wordTableCount = model.m_wordTableCount;
    info.triangles = model.m_triangleCount;
    info.vertices = model.m_vertexCount;
    info.geometryValue = model.m_geometryValue;
    info.root = DescribeNode(model, model.m_rootNode);
    for (std::uint32_t a = 0; a < model.m_animationCount; ++a)
        info.animations.push_back(
            {Bytes(model.m_animations[a].name), model.m_animations[a].keyFrameCount});
    for (const Vec3& dims : model.m_animDims)
        info.animDims.push_back({dims.x, dims.y, dims.z});
    // With the plain layout the list stays empty, even if nodes have words, since their tracks
    // then carry no vertex frames.
    if (model.m_trackLayout != CAbcModel::TrackLayout::Plain)
    {
        info.trackLayout = model.m_trackLayout == CAbcModel::TrackLayout::InterleavedFrames
                               ? "vertex frames, interleaved"
                               : "vertex frames, after the transforms";
        ListVertexAnimated(model, model.m_rootNode, info.vertexAnimated);
    }
    return info;
}

} // namespace

AbcInfo InspectLoadedInput(const LoadedInput& input)
{
    AbcInfo info;
    info.file = input.path;
    const CAbcModel* model = GeometryModel(input);
    const CAbcPiecesModel* pieces = PiecesModel(input);
    const std::string loadProblem = LoadProblem(input.outcome);
    const bool loaded = input.outcome.loaded;
    info.lta = input.outcome.lta;
    info.readWarnings = input.outcome.readWarnings;
    // A model object can be present although the load failed; its chain then shows how far the
    // walk came.
    if (model || pieces)
    {
        const AbcSectionChain& chain = model ? model->m_sectionChain : pieces->m_sectionChain;
        for (const AbcChainSection& walked : chain.sections)
            info.chain.push_back(Section(walked));
        // A load can also fail after the chain was walked to its end. Then only loadProblem
        // carries the reason, and the chain is not blamed.
        if (!chain.reachedEnd)
            info.chainProblem = loadProblem;
        if (loaded && model)
            info.model = Describe(*model);
        if (loaded && pieces)
            info.pieces = DescribePiecesModel(*pieces, input.outcome.childModels);
    }
    else
        info.chainProblem = loadProblem;
    if (!loaded)
        info.loadProblem = loadProblem;
    // The verdict is the import's own, in the plug-in's words with the converter's reason added.
    info.imports = input.Imported();
    if (!info.imports)
    {
        const std::string message = ImportRefusalLine(input.outcome);
        // The refusal is never left empty when the import fails, because the writers print it as
        // the reason.
        info.refusal = message.empty() ? "nothing imported" : message;
    }
    info.jointsProblem = JointsProblem(input);
    info.skinnedProblem = SkinnedProblem(input);
    return info;
}

AbcInfo InspectAbcFile(const std::string& path)
{
    return InspectLoadedInput(LoadInput(path));
}
