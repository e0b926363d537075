#include "abc/AbcModel.h"

#include "abc/AbcKeptSections.h"
#include "abc/AbcRecordReader.h"
#include "abc/AbcSectionChain.h"

#include <utility>

namespace
{

// Swapping with an empty temporary gives the memory back at once, whereas clear() would keep the
// capacity.
template <class T> void Free(abc::Array<T>& array)
{
    abc::Array<T>().swap(array);
}

void FreeNodeTrack(AbcNodeTrack& track)
{
    Free(track.transforms);
    Free(track.frames);
    for (AbcNodeTrack& child : track.children)
        FreeNodeTrack(child);
    Free(track.children);
}

// The root is a member of the model and outlives a release, so its arrays are emptied in place.
void FreeNode(AbcNode& node)
{
    for (AbcNode& child : node.children)
        FreeNode(child);
    Free(node.children);
    Free(node.words);
}

// Counts the node itself too, so a root without children gives 1.
std::uint32_t CountSubtree(const AbcNode& node)
{
    std::uint32_t count = 1;
    for (const AbcNode& child : node.children)
        count += CountSubtree(child);
    return count;
}

} // namespace

CAbcModel::~CAbcModel()
{
    Release();
}

void CAbcModel::Serialize(CArchive& archive)
{
    Load(archive, true);
}

void CAbcModel::LoadUnbaked(CArchive& archive)
{
    Load(archive, false);
}

void CAbcModel::Load(CArchive& archive, bool bake)
{
    if (!archive.IsLoading())
        return;
    CAbcCursor f(*archive.GetFile());
    // Normals of an earlier bake would stand for vertices this load replaces.
    Free(m_bakedNormals);
    m_baked = false;
    try
    {
        LoadSections(f);
        if (bake)
            BakeLoadedModel();
    }
    catch (...)
    {
        // The walk of the chain stays, so that a report can show how far it got.
        AbcSectionChain walked = std::move(m_sectionChain);
        Reset();
        m_sectionChain = std::move(walked);
        throw;
    }
}

const char* CAbcModel::SectionName(int id)
{
    static const char* const kNames[] = {"Header", "Geometry", "Nodes", "Animation", "AnimDims"};
    return id >= 0 && id < kSectionCount ? kNames[id] : nullptr;
}

void CAbcModel::LoadSections(CAbcCursor& f)
{
    ScanSections(f);
    // Where each reader's records end: the bytes between there and the next header are kept.
    std::uint64_t ends[kSectionCount] = {};
    ReadHeader(f);
    ends[kHeader] = f.Position();
    ReadGeometry(f);
    ends[kGeometry] = f.Position();
    ReadNodes(f);
    ends[kNodes] = f.Position();
    ReadAnimation(f);
    ends[kAnimation] = f.Position();
    ReadAnimDims(f);
    ends[kAnimDims] = f.Position();
    KeepChain(f, ends);
}

void CAbcModel::KeepChain(CAbcCursor& f, const std::uint64_t (&recordsEnds)[kSectionCount])
{
    // The Header is read at its offset, 0 when the chain has none: the first section is then read
    // as the Header, whatever its name.
    const std::int32_t offsets[kSectionCount] = {m_headerOffset, m_geometryOffset, m_nodesOffset,
                                                 m_animationOffset, m_animDimsOffset};
    std::vector<AbcReadSection> read;
    for (int i = 0; i < kSectionCount; ++i)
        if (i == kHeader || offsets[i] != 0)
            read.push_back({static_cast<std::uint32_t>(offsets[i]), i, recordsEnds[i]});
    m_keptSections = KeepSections(f, m_sectionChain.sections, read);
}

void CAbcModel::ScanSections(CAbcCursor& f)
{
    static const std::vector<const char*> kNames = {"Header", "Geometry", "Nodes", "Animation",
                                                    "AnimDims"};
    // Parallel to kNames: the name at index i has its offset stored through offsets[i], so both
    // lists must change together and keep the same order.
    std::int32_t* const offsets[] = {&m_headerOffset, &m_geometryOffset, &m_nodesOffset,
                                     &m_animationOffset, &m_animDimsOffset};
    m_sectionChain = {};
    std::vector<AbcChainSection>& sections = m_sectionChain.sections;
    try
    {
        WalkSectionChain(
            f,
            [&](const AbcSectionHeader& header, std::uint64_t offset) {
                sections.push_back({std::string(header.name.text.Bytes()), offset, header.next});
            });
    }
    catch (...)
    {
        // The sections met before the fault keep their verdicts, for a report on the file.
        JudgeSections(sections, kNames);
        throw;
    }
    // Set only when the walk returns normally; after a fault it stays false from the reset above.
    m_sectionChain.reachedEnd = true;
    JudgeSections(sections, kNames);
    for (const AbcChainSection& section : sections)
    {
        for (std::size_t i = 0; i < kNames.size(); ++i)
        {
            // The chain only reaches offsets inside the file, and the file's size fits 32 bits
            // wherever a `next` could name it.
            if (section.readAs == kNames[i])
                *offsets[i] = static_cast<std::int32_t>(section.offset);
        }
    }
}

void CAbcModel::BakeLoadedModel()
{
    // Without a first keyframe there is no pose to bake; the positions stay as read.
    if (m_animationCount == 0 || m_animations[0].keyFrameCount == 0)
        return;
    m_nodeMatrices.resize(CountNodes());
    BakeRestPose(m_animations[0].rootTrack, m_nodeMatrices.data());
    Free(m_nodeMatrices);
    m_baked = true;
}

std::uint32_t CAbcModel::CountNodes() const
{
    return CountSubtree(m_rootNode);
}

// Leaves the counts, such as m_vertexCount, as they were, so after this alone they no longer match
// the emptied arrays; Reset sets them to zero.
void CAbcModel::Release()
{
    Free(m_wordTable);
    Free(m_triangles);
    Free(m_vertices);
    ReleaseAnimations();
    FreeNode(m_rootNode);
    Free(m_animDims);
    Free(m_nodeMatrices);
    Free(m_bakedNormals);
    m_headerText1 = {};
    m_headerText2 = {};
}

// Goes through m_animations itself and not m_animationCount, so it frees what is really there even
// when a load stopped partway.
void CAbcModel::ReleaseAnimations()
{
    for (AbcAnimation& animation : m_animations)
    {
        Free(animation.keyFrames);
        FreeNodeTrack(animation.rootTrack);
    }
    Free(m_animations);
}

void CAbcModel::Reset()
{
    Release();
    m_headerSection = {};
    m_geometrySection = {};
    m_geometryVector1 = {};
    m_geometryVector2 = {};
    m_wordTableCount = 0;
    m_triangleCount = 0;
    m_vertexCount = 0;
    m_geometryValue = 0;
    m_nodesSection = {};
    m_rootNode = AbcNode{};
    m_animationSection = {};
    m_animationCount = 0;
    m_animDimsSection = {};
    m_matrixIndex = 0;
    m_trackLayout = TrackLayout::Plain;
    m_headerOffset = m_geometryOffset = m_nodesOffset = m_animationOffset = m_animDimsOffset = 0;
    m_sectionChain = {};
    m_keptSections = {};
    m_baked = false;
}
