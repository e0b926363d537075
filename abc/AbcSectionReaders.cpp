// The five section readers of CAbcModel and the tree readers below them.
#include "abc/AbcCountedRecords.h"
#include "abc/AbcModel.h"
#include "abc/AbcRecordReader.h"
#include "abc/AbcScatteredRead.h"

namespace
{

// Every section reader starts alike: at the section's recorded offset, with its header.
void BeginSection(CAbcCursor& f, const char* section, std::int32_t offset, AbcSectionHeader& header)
{
    f.SetSection(section);
    f.SetRecord("section header");
    f.Seek(static_cast<std::uint32_t>(offset));
    ReadSectionHeader(f, header);
}

} // namespace

void CAbcModel::ReadHeader(CAbcCursor& f)
{
    // Read even without a Header section: offset 0 is where it would be.
    BeginSection(f, "Header", m_headerOffset, m_headerSection);
    f.SetRecord("texts");
    ReadString(f, m_headerText1);
    ReadString(f, m_headerText2);
}

void CAbcModel::ReadGeometry(CAbcCursor& f)
{
    if (m_geometryOffset == 0)
        return;
    BeginSection(f, "Geometry", m_geometryOffset, m_geometrySection);

    f.SetRecord("vectors");
    ReadVector(f, m_geometryVector1);
    ReadVector(f, m_geometryVector2);

    f.SetRecord("word table");
    m_wordTableCount = f.U32();
    ReadCountedRecords(f, std::uint64_t{m_wordTableCount} + 1,
                       {.what = "word-table entries", .leastBytes = 2}, m_wordTable,
                       [&](std::uint16_t& word) { word = f.U16(); });

    f.SetRecord("triangle count");
    m_triangleCount = f.U32();
    const std::uint64_t trianglesOffset = f.Position();
    ReadCountedRecords(f, m_triangleCount,
                       {.what = "triangles", .leastBytes = kTriangleBytes, .record = "triangle"},
                       m_triangles, [&](AbcTriangle& triangle) { ReadTriangle(f, triangle); });

    f.SetRecord("vertex count");
    m_vertexCount = f.U32();
    m_geometryValue = f.U32();
    ReadCountedRecords(f, m_vertexCount,
                       {.what = "vertices", .leastBytes = kVertexBytes, .record = "vertex"},
                       m_vertices, [&](AbcVertex& vertex) { ReadVertex(f, vertex); });
    CheckTriangleCorners(f, trianglesOffset);
}

void CAbcModel::CheckTriangleCorners(CAbcCursor& f, std::uint64_t trianglesOffset)
{
    for (std::uint32_t i = 0; i < m_triangleCount; ++i)
    {
        for (int corner = 0; corner < 3; ++corner)
        {
            const std::uint16_t index = m_triangles[i].vertexIndex[corner];
            if (index < m_vertexCount)
                continue;
            const std::uint64_t offset = trianglesOffset + i * kTriangleBytes + 24 + 2 * corner;
            f.SetRecord("triangle", i);
            f.FailAt(offset, "corner " + std::to_string(corner) + " names vertex " +
                                 std::to_string(index) + " at offset " + std::to_string(offset) +
                                 ", but the model has only " + std::to_string(m_vertexCount) +
                                 " vertices");
        }
    }
}

void CAbcModel::ReadNodes(CAbcCursor& f)
{
    if (m_nodesOffset == 0)
        return;
    BeginSection(f, "Nodes", m_nodesOffset, m_nodesSection);
    std::uint64_t preorder = 0;
    std::uint64_t promised = 0;
    ReadNode(f, m_rootNode, 1, preorder, promised);
}

// `promised` is the least number of bytes that the siblings still to come, of this node and of
// each of its ancestors, take; nested counts share the rest of the file, so that the arrays of
// children that are allocated at once stay in proportion to it.
void CAbcModel::ReadNode(CAbcCursor& f, AbcNode& node, unsigned depth, std::uint64_t& preorder,
                         std::uint64_t& promised)
{
    f.SetRecord("node", preorder);
    if (depth > kMaxTreeDepth)
        f.Fail("the node tree is deeper than " + std::to_string(kMaxTreeDepth) +
               " levels at offset " + std::to_string(f.Position()));
    ReadVector(f, node.vector1);
    ReadVector(f, node.vector2);
    ReadString(f, node.name);
    node.index = f.U16();
    node.byteValue = f.U8();

    node.wordCount = f.U32();
    ReadCountedRecords(f, node.wordCount, {.what = "node words", .leastBytes = 2}, node.words,
                       [&](std::uint16_t& word) { word = f.U16(); });

    node.childCount = f.U32();
    if (node.childCount != 0)
    {
        f.RequireRecords(node.childCount, kMinNodeBytes, "child nodes", promised);
        node.children.resize(node.childCount);
        promised += node.childCount * kMinNodeBytes;
        for (AbcNode& child : node.children)
        {
            promised -= kMinNodeBytes;
            ReadNode(f, child, depth + 1, ++preorder, promised);
        }
    }
}

namespace
{

bool HasWords(const AbcNode& node)
{
    if (node.wordCount != 0)
        return true;
    for (const AbcNode& child : node.children)
        if (HasWords(child))
            return true;
    return false;
}

std::uint64_t CountWords(const AbcNode& node)
{
    std::uint64_t words = node.wordCount;
    for (const AbcNode& child : node.children)
        words += CountWords(child);
    return words;
}

} // namespace

void CAbcModel::ReadAnimation(CAbcCursor& f)
{
    if (m_animationOffset == 0)
        return;
    BeginSection(f, "Animation", m_animationOffset, m_animationSection);

    // Tracks carry no length, so the two layouts tell apart only by where the body ends: at the
    // next section of the chain, or at the end of the file for the last one. The plain layout
    // stands unless it misses that end and the layout with vertex frames meets it exactly.
    const std::uint64_t bodyStart = f.Position();
    const std::uint64_t sectionEnd = m_animationSection.next == -1
                                         ? f.Size()
                                         : static_cast<std::uint64_t>(m_animationSection.next);
    const bool framesPossible = HasWords(m_rootNode);
    if (!framesPossible)
    {
        ReadAnimationBody(f, TrackLayout::Plain);
        return;
    }

    bool plainFits = true;
    CAbcFileError plainError("", "", 0);
    try
    {
        ReadAnimationBody(f, TrackLayout::Plain);
        bool anyKeyFrames = false;
        for (const AbcAnimation& animation : m_animations)
            anyKeyFrames = anyKeyFrames || animation.keyFrameCount != 0;
        if (f.Position() == sectionEnd || !anyKeyFrames)
            return;
    }
    catch (const CAbcFileError& error)
    {
        plainFits = false;
        plainError = error;
    }

    ReleaseAnimations();
    try
    {
        f.Seek(bodyStart);
        ReadAnimationBody(f, TrackLayout::VertexFrames);
        if (f.Position() == sectionEnd)
        {
            ChooseFrameOrder(f, bodyStart);
            return;
        }
    }
    catch (const CAbcFileError&)
    {
    }

    ReleaseAnimations();
    if (!plainFits)
        throw plainError;
    f.Seek(bodyStart);
    ReadAnimationBody(f, TrackLayout::Plain);
}

namespace
{

// A real exporter writes unit rotations; the bytes of vertex frames read as floats almost never
// make one, and a value that is not a number fails both bounds.
bool IsUnit(const Quaternion& q)
{
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    const double lengthSquared = x * x + y * y + z * z + w * w;
    return lengthSquared >= 0.99 && lengthSquared <= 1.01;
}

// Keyframe 0's transform comes first in both frame orders, so only the later ones can tell them
// apart, and only in nodes that have words.
bool FramedRotationsAreUnit(const AbcNode& node, const AbcNodeTrack& track)
{
    if (node.wordCount != 0)
        for (std::size_t k = 1; k < track.transforms.size(); ++k)
            if (!IsUnit(track.transforms[k].rotation))
                return false;
    for (std::uint32_t i = 0; i < node.childCount; ++i)
        if (!FramedRotationsAreUnit(node.children[i], track.children[i]))
            return false;
    return true;
}

bool FramedRotationsAreUnit(const AbcNode& root, const abc::Array<AbcAnimation>& animations)
{
    for (const AbcAnimation& animation : animations)
        if (!FramedRotationsAreUnit(root, animation.rootTrack))
            return false;
    return true;
}

} // namespace

// Both frame orders take the same bytes and end at the same place; the order after the
// transforms, just read, stands unless its rotations are not all unit and the interleaved
// order's are.
void CAbcModel::ChooseFrameOrder(CAbcCursor& f, std::uint64_t bodyStart)
{
    m_trackLayout = TrackLayout::VertexFrames;
    if (FramedRotationsAreUnit(m_rootNode, m_animations))
        return;
    ReleaseAnimations();
    f.Seek(bodyStart);
    ReadAnimationBody(f, TrackLayout::InterleavedFrames);
    if (FramedRotationsAreUnit(m_rootNode, m_animations))
    {
        m_trackLayout = TrackLayout::InterleavedFrames;
        return;
    }
    ReleaseAnimations();
    f.Seek(bodyStart);
    ReadAnimationBody(f, TrackLayout::VertexFrames);
}

void CAbcModel::ReadAnimationBody(CAbcCursor& f, TrackLayout layout)
{
    f.SetRecord("animation count");
    m_animationCount = f.U32();
    if (m_animationCount == 0)
        return;
    // Every animation carries at least one track tail per node after its fixed fields.
    const std::uint64_t nodes = CountNodes();
    ReadCountedRecords(f, m_animationCount,
                       {.what = "animations",
                        .leastBytes = kMinAnimationBytes + nodes * kTrackTailBytes,
                        .record = "animation"},
                       m_animations,
                       [&](AbcAnimation& animation) { ReadAnimationRecord(f, animation, layout); });
}

void CAbcModel::ReadAnimationRecord(CAbcCursor& f, AbcAnimation& animation, TrackLayout layout)
{
    ReadString(f, animation.name);
    animation.value = f.S32();
    ReadVector(f, animation.vector1);
    ReadVector(f, animation.vector2);

    animation.keyFrameCount = f.U32();
    const std::uint32_t keyFrames = animation.keyFrameCount;
    ReadCountedRecords(
        f, keyFrames, {.what = "keyframes", .leastBytes = kMinKeyFrameBytes, .part = "keyframe"},
        animation.keyFrames, [&](AbcKeyFrame& keyFrame) { ReadKeyFrame(f, keyFrame); });

    f.SetPart("node tracks");
    f.RequireRecords(CountNodes(), kTransformBytes * keyFrames + kTrackTailBytes, "node tracks");
    if (layout != TrackLayout::Plain)
        f.RequireRecords(CountWords(m_rootNode), kFramePositionBytes * keyFrames, "vertex frames");
    CAbcScatteredRead tracks(f);
    ReadNodeTrack(tracks, m_rootNode, animation.rootTrack, keyFrames, layout);
    tracks.Finish();
}

// The tracks are most of a file, and their records are laid out in memory as in the file: each run
// of transforms or frames and each vector of a track's tail is a place of the read that fills
// them all.
void CAbcModel::ReadNodeTrack(CAbcScatteredRead& tracks, AbcNode& node, AbcNodeTrack& track,
                              std::uint32_t keyFrames, TrackLayout layout)
{
    node.track = &track;
    track.childCount = node.childCount;
    track.children.resize(node.childCount);
    if (keyFrames != 0)
    {
        track.transforms.resize(keyFrames);
        const bool framed = layout != TrackLayout::Plain && node.wordCount != 0;
        if (framed)
            track.frames.resize(std::uint64_t{node.wordCount} * keyFrames);
        const std::uint64_t frameBytes = node.wordCount * kFramePositionBytes;
        if (framed && layout == TrackLayout::InterleavedFrames)
        {
            for (std::uint32_t k = 0; k < keyFrames; ++k)
            {
                tracks.Add(&track.transforms[k], kTransformBytes);
                tracks.Add(&track.frames[std::uint64_t{node.wordCount} * k], frameBytes);
            }
        }
        else
        {
            tracks.Add(track.transforms.data(), keyFrames * kTransformBytes);
            if (framed)
                tracks.Add(track.frames.data(), keyFrames * frameBytes);
        }
    }
    tracks.Add(&track.vertexScale, kVectorBytes);
    tracks.Add(&track.vertexOffset, kVectorBytes);
    for (std::uint32_t i = 0; i < node.childCount; ++i)
        ReadNodeTrack(tracks, node.children[i], track.children[i], keyFrames, layout);
}

void CAbcModel::ReadAnimDims(CAbcCursor& f)
{
    if (m_animDimsOffset == 0)
        return;
    BeginSection(f, "AnimDims", m_animDimsOffset, m_animDimsSection);
    if (m_animationCount == 0)
        return;
    f.SetRecord("dimensions");
    ReadCountedRecords(f, m_animationCount,
                       {.what = "animation dimensions", .leastBytes = kVectorBytes}, m_animDims,
                       [&](Vec3& dims) { ReadVector(f, dims); });
}
