#include "abc/AbcModel.h"
#include "abc/AbcSectionChain.h"
#include "framework/CFile.h"
#include "modellib/HostModel.h"
#include "plugin/AbcImport.h"
#include "tools/abcimport/info/AbcInfo.h"

#include <new>

namespace
{

constexpr const char* kKnown[] = {"Header", "Geometry", "Nodes", "Animation", "AnimDims"};

std::string Bytes(const AbcString& text)
{
    return std::string(text.text.Bytes());
}

// Marks each section with what the loader makes of it: of several with one known name the last is
// read, and offset 0 stands for "absent" for every section but the Header.
void MarkSections(std::vector<InfoSection>& chain)
{
    bool hasHeader = false;
    for (InfoSection& section : chain)
    {
        for (const char* known : kKnown)
        {
            if (SectionNameEquals(CString(section.name.c_str()), known))
                section.readAs = known;
        }
        hasHeader |= section.readAs == "Header";
    }
    for (std::size_t i = 0; i < chain.size(); ++i)
    {
        InfoSection& section = chain[i];
        if (section.readAs.empty())
        {
            section.note = "unknown section, passed over";
            // Without a Header section the loader reads a header at offset 0, whatever it is.
            if (section.offset == 0 && !hasHeader)
            {
                section.readAs = "Header";
                section.note.clear();
            }
            continue;
        }
        for (std::size_t later = i + 1; later < chain.size(); ++later)
        {
            if (chain[later].readAs == section.readAs)
                section.note = "passed over: a later " + section.readAs + " section is read";
        }
        if (section.note.empty() && section.offset == 0 && section.readAs != "Header")
            section.note = "passed over: offset 0 marks an absent " + section.readAs + " section";
        if (!section.note.empty())
            section.readAs.clear();
    }
}

void WalkChain(const std::string& path, AbcInfo& info)
{
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary))
    {
        info.chainProblem = "cannot open the file";
        return;
    }
    AbcCursor cursor(file);
    try
    {
        WalkSectionChain(
            cursor,
            [&](const AbcSectionHeader& header, std::uint64_t offset) {
                info.chain.push_back({Bytes(header.name), offset, header.next, {}, {}});
            });
    }
    catch (const AbcFileError& error)
    {
        info.chainProblem = error.what();
    }
    catch (const CException& error)
    {
        info.chainProblem = "cannot read the file: " + error.GetErrorMessage();
    }
    MarkSections(info.chain);
}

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
        const AbcTriangle& triangle = model.m_triangles[t];
        if (owned(triangle.vertexIndex[0]) && owned(triangle.vertexIndex[1]) &&
            owned(triangle.vertexIndex[2]))
            ++info.triangles;
    }
    for (std::uint32_t c = 0; c < node.childCount; ++c)
        info.children.push_back(DescribeNode(model, node.children[c]));
    return info;
}

void ListVertexAnimated(const CAbcModel& model, const AbcNode& node,
                        std::vector<InfoVertexAnimatedNode>& out)
{
    if (node.wordCount != 0)
    {
        InfoVertexAnimatedNode entry{Bytes(node.name), node.wordCount, {}};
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
    if (model.m_trackLayout != CAbcModel::TrackLayout::Plain)
    {
        info.trackLayout = model.m_trackLayout == CAbcModel::TrackLayout::InterleavedFrames
                               ? "vertex frames, interleaved"
                               : "vertex frames, after the transforms";
        ListVertexAnimated(model, model.m_rootNode, info.vertexAnimated);
    }
    return info;
}

void Load(const std::string& path, AbcInfo& info)
{
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary))
    {
        info.loadProblem = "cannot open the file";
        return;
    }
    // The model is large; it lives on the heap.
    auto model = std::make_unique<CAbcModel>();
    try
    {
        CArchive archive(&file, CArchive::load);
        model->LoadUnbaked(archive);
        info.model = Describe(*model);
    }
    catch (const AbcFileError& error)
    {
        info.loadProblem = error.what();
    }
    catch (const std::bad_alloc&)
    {
        info.loadProblem = "out of memory while reading the file";
    }
    catch (const CException& error)
    {
        info.loadProblem = error.GetErrorMessage();
    }
}

// The verdict is the import's own, so that it says exactly what the plug-in would.
void Judge(const std::string& path, AbcInfo& info)
{
    auto model = std::make_unique<CAbcModel>();
    HostModelPtr host = MakeHostModel();
    const AbcImportResult result = ImportAbcFile(*model, path.c_str(), host.get());
    info.imports = result.status == 0;
    if (!info.imports)
        info.refusal = result.message.IsEmpty() ? "nothing imported" : result.message.GetString();
}

} // namespace

AbcInfo InspectAbcFile(const std::string& path)
{
    AbcInfo info;
    info.file = path;
    WalkChain(path, info);
    Load(path, info);
    Judge(path, info);
    return info;
}
