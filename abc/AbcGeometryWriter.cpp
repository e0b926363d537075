/*
 * Turns a CAbcModel into the bytes of a file in the Geometry layout. Write works out which
 * sections the model's records need, and the chain writer then calls back into WriteRecords for
 * each known section it reaches. The section writers reach Write's local sink through m_sink, so
 * they may run only inside that call. Counts, indices and track shapes that disagree raise
 * CAbcWriteError, and no bytes are returned.
 */
#include "abc/AbcGeometryWriter.h"

#include "abc/AbcChainWriter.h"
#include "abc/AbcFileOutput.h"
#include "abc/AbcRecordReader.h"

namespace
{

// A root without children, words or a name counts as no tree, so a kept chain that lacks the Nodes
// section does not gain one for it.
bool HoldsNodes(const AbcNode& root)
{
    return !root.children.empty() || !root.words.empty() || !root.name.text.IsEmpty();
}

} // namespace

std::vector<std::uint8_t> CAbcGeometryWriter::Write()
{
    const CAbcModel& m = m_model;
    std::vector<std::uint8_t> bytes;
    CAbcByteSink sink(bytes);
    m_sink = &sink;
    if (m.m_baked)
        sink.Fail(CAbcWriteError::Kind::OutsideLayout,
                  "the rest-pose bake has moved the vertices; the file holds them relative to "
                  "their nodes, as an unbaked load leaves them");
    // The estimate only sizes the reservation. Vertex frames are left out of it, so the vector may
    // still grow while writing; a wrong figure costs time or memory, not correctness.
    std::uint64_t estimate =
        4096 + m.m_triangles.size() * kTriangleBytes + m.m_vertices.size() * kVertexBytes;
    for (const AbcAnimation& animation : m.m_animations)
        estimate += (std::uint64_t{animation.keyFrameCount} * kTransformBytes + kTrackTailBytes) *
                    m.CountNodes();
    for (const AbcKeptSection& section : m.m_keptSections)
        estimate += section.bytes.size() + 8 + section.name.text.Bytes().size();
    bytes.reserve(estimate);

    // These flags matter only for a model with kept sections, where they add what the chain lacks.
    // With none kept, PlanSections takes every known section and does not look at them.
    std::vector<bool> needed(CAbcModel::kSectionCount, false);
    needed[CAbcModel::kHeader] = true;
    needed[CAbcModel::kGeometry] = !m.m_triangles.empty() || !m.m_vertices.empty();
    needed[CAbcModel::kNodes] = HoldsNodes(m.m_rootNode);
    needed[CAbcModel::kAnimation] = !m.m_animations.empty();
    needed[CAbcModel::kAnimDims] = !m.m_animDims.empty();
    const std::vector<AbcSectionToWrite> plan = PlanSections(
        sink, m.m_keptSections, {CAbcModel::kSectionCount, &CAbcModel::SectionName, needed});
    WriteSections(sink, plan, [this](int section) { WriteRecords(section); });
    m_sink = nullptr;
    return bytes;
}

void CAbcGeometryWriter::WriteFile(const std::string& path)
{
    // Write finishes before the file is opened, so a model that is refused leaves whatever is at
    // the path untouched.
    WriteBytesToFile(Write(), path);
}

void CAbcGeometryWriter::WriteRecords(int section)
{
    // WriteSections cleared the section name for the header; setting it here makes errors in the
    // records name their section.
    m_sink->SetSection(CAbcModel::SectionName(section));
    switch (section)
    {
    case CAbcModel::kHeader:
        m_sink->SetRecord("texts");
        m_sink->Text(m_model.m_headerText1, "first header text");
        m_sink->Text(m_model.m_headerText2, "second header text");
        return;
    case CAbcModel::kGeometry:
        return WriteGeometry();
    case CAbcModel::kNodes:
    {
        std::uint64_t preorder = 0;
        return WriteNode(m_model.m_rootNode, 1, preorder);
    }
    case CAbcModel::kAnimation:
        return WriteAnimations();
    case CAbcModel::kAnimDims:
        return WriteAnimDims();
    default:
        return;
    }
}

void CAbcGeometryWriter::WriteGeometry()
{
    CAbcByteSink& s = *m_sink;
    const CAbcModel& m = m_model;
    s.SetRecord("vectors");
    s.Vector(m.m_geometryVector1);
    s.Vector(m.m_geometryVector2);
    s.SetRecord("word table");
    // The table holds one word more than its count says; an empty one is written as one zero.
    if (m.m_wordTable.empty())
    {
        s.U32(0);
        s.U16(0);
    }
    else
    {
        // Five words give a count of 4 followed by 10 bytes. The branch above keeps an empty table
        // away from this subtraction, which would wrap around.
        s.Count(m.m_wordTable.size() - 1, "word-table entries after the first");
        s.Raw(m.m_wordTable.data(), m.m_wordTable.size() * sizeof(std::uint16_t));
    }
    s.SetRecord("triangle count");
    s.Count(m.m_triangles.size(), "triangles");
    for (std::size_t t = 0; t < m.m_triangles.size(); ++t)
    {
        const AbcTriangle& triangle = m.m_triangles[t];
        s.SetRecord("triangle", t);
        for (const UVPair& uv : triangle.uv)
            s.UV(uv);
        for (int corner = 0; corner < 3; ++corner)
        {
            // The vertices are written after the triangles, so the index is held to the model's
            // array. With no vertices, any triangle is refused.
            if (triangle.vertexIndex[corner] >= m.m_vertices.size())
                s.Fail(CAbcWriteError::Kind::Inconsistent,
                       "corner " + std::to_string(corner) + " names vertex " +
                           std::to_string(triangle.vertexIndex[corner]) + ", but the model has " +
                           std::to_string(m.m_vertices.size()));
            s.U16(triangle.vertexIndex[corner]);
        }
        s.Raw(triangle.normal, 3);
    }
    s.SetRecord("vertex count");
    s.Count(m.m_vertices.size(), "vertices");
    s.U32(m.m_geometryValue);
    // Each vertex takes 20 bytes: 12 of position, 3 of normal, 1 of node index and two 2-byte
    // words.
    for (const AbcVertex& vertex : m.m_vertices)
    {
        s.Vector(vertex.position);
        s.Raw(vertex.normal, 3);
        s.U8(vertex.nodeIndex);
        s.U16(vertex.word1);
        s.U16(vertex.word2);
    }
}

void CAbcGeometryWriter::WriteNode(const AbcNode& node, unsigned depth, std::uint64_t& preorder)
{
    CAbcByteSink& s = *m_sink;
    s.SetRecord("node", preorder);
    // The root has depth 1, so a tree of exactly kMaxTreeDepth levels passes. The test comes
    // before the node's fields and its recursion, which bounds the recursion too.
    if (depth > CAbcModel::kMaxTreeDepth)
        s.Fail(CAbcWriteError::Kind::OutsideLayout, "the node tree is deeper than the " +
                                                        std::to_string(CAbcModel::kMaxTreeDepth) +
                                                        " levels a load follows");
    s.Vector(node.vector1);
    s.Vector(node.vector2);
    s.Text(node.name, "node name");
    s.U16(node.index);
    s.U8(node.byteValue);
    s.Count(node.words.size(), "node words");
    s.Raw(node.words.data(), node.words.size() * sizeof(std::uint16_t));
    s.Count(node.children.size(), "child nodes");
    // The number is shared by reference across the whole tree: for a root with children A and B,
    // where A has one child, the root is 0, A is 1, A's child 2 and B 3.
    for (const AbcNode& child : node.children)
        WriteNode(child, depth + 1, ++preorder);
}

void CAbcGeometryWriter::WriteAnimations()
{
    CAbcByteSink& s = *m_sink;
    s.SetRecord("animation count");
    s.Count(m_model.m_animations.size(), "animations");
    for (std::size_t a = 0; a < m_model.m_animations.size(); ++a)
    {
        const AbcAnimation& animation = m_model.m_animations[a];
        s.SetRecord("animation", a);
        s.Text(animation.name, "animation name");
        s.S32(animation.value);
        s.Vector(animation.vector1);
        s.Vector(animation.vector2);
        s.Count(animation.keyFrames.size(), "keyframes");
        for (std::size_t k = 0; k < animation.keyFrames.size(); ++k)
        {
            const AbcKeyFrame& keyFrame = animation.keyFrames[k];
            s.SetPart("keyframe", k);
            s.U32(keyFrame.value);
            s.Vector(keyFrame.vector1);
            s.Vector(keyFrame.vector2);
            s.Text(keyFrame.text, "keyframe text");
        }
        // Replaces the last keyframe as the current part, so a bad track is not blamed on it.
        s.SetPart("node tracks");
        // The cast cannot cut the number short: Count has already refused more keyframes than 32
        // bits hold.
        WriteTrack(m_model.m_rootNode, animation.rootTrack,
                   static_cast<std::uint32_t>(animation.keyFrames.size()));
    }
}

// A track mirrors its node: a transform per keyframe and, in the layouts with vertex frames, a
// position per word of the node per keyframe.
void CAbcGeometryWriter::WriteTrack(const AbcNode& node, const AbcNodeTrack& track,
                                    std::uint32_t keyFrames)
{
    CAbcByteSink& s = *m_sink;
    const CAbcModel::TrackLayout layout = m_model.m_trackLayout;
    // Only a node with words, in a layout other than Plain, has vertex frames. For any other node
    // the expected number is 0, and a track that holds some is refused.
    const bool framed = layout != CAbcModel::TrackLayout::Plain && !node.words.empty();
    const std::uint64_t frameCount = framed ? std::uint64_t{node.words.size()} * keyFrames : 0;
    // No count is written with a track, so a wrong size would shift everything after it in the
    // file. The check also guards the indexing below, which walks transforms, frames and child
    // tracks by the node's and the animation's numbers.
    if (track.transforms.size() != keyFrames || track.frames.size() != frameCount ||
        track.children.size() != node.children.size())
        s.Fail(CAbcWriteError::Kind::Inconsistent,
               "the track of node \"" + std::string(node.name.text.Bytes()) + "\" holds " +
                   std::to_string(track.transforms.size()) + " transforms, " +
                   std::to_string(track.frames.size()) + " vertex frames and " +
                   std::to_string(track.children.size()) + " child tracks where " +
                   std::to_string(keyFrames) + ", " + std::to_string(frameCount) + " and " +
                   std::to_string(node.children.size()) + " belong");
    const std::size_t frameBytes = node.words.size() * kFramePositionBytes;
    // Interleaved, each keyframe's transform is followed at once by its positions: with 5 words,
    // keyframe 2 takes frames 10 to 14. Otherwise all transforms come first and then all frames,
    // of which a node without frames has none.
    if (framed && layout == CAbcModel::TrackLayout::InterleavedFrames)
    {
        for (std::uint32_t k = 0; k < keyFrames; ++k)
        {
            s.Raw(&track.transforms[k], kTransformBytes);
            s.Raw(&track.frames[std::uint64_t{node.words.size()} * k], frameBytes);
        }
    }
    else
    {
        s.Raw(track.transforms.data(), track.transforms.size() * kTransformBytes);
        s.Raw(track.frames.data(), track.frames.size() * kFramePositionBytes);
    }
    s.Vector(track.vertexScale);
    s.Vector(track.vertexOffset);
    // Child tracks carry no name or index, so their order alone ties them to the nodes and must
    // match the order of the children in WriteNode.
    for (std::size_t i = 0; i < node.children.size(); ++i)
        WriteTrack(node.children[i], track.children[i], keyFrames);
}

void CAbcGeometryWriter::WriteAnimDims()
{
    CAbcByteSink& s = *m_sink;
    s.SetRecord("dimensions");
    // The section holds one vector per animation and no count of its own.
    if (m_model.m_animDims.size() != m_model.m_animations.size())
        s.Fail(CAbcWriteError::Kind::Inconsistent,
               "the model holds " + std::to_string(m_model.m_animDims.size()) +
                   " animation dimensions for " + std::to_string(m_model.m_animations.size()) +
                   " animations");
    // With neither animations nor dimensions the sizes agree at 0 and no record bytes are written.
    s.Raw(m_model.m_animDims.data(), m_model.m_animDims.size() * kVectorBytes);
}
