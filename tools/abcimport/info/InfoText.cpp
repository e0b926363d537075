/*
 * Prints the report as lines for a reader, from the file's name down to the verdicts and the
 * skins. Sections that do not apply are left out instead of being shown as empty, so a missing
 * line about joints or the skinned export means that no problem was found there. Names from the
 * model are quoted and escaped, which keeps a control byte in a name from breaking the layout. The
 * node tree is walked twice, once to count it for the heading and once to print it.
 */
#include "tools/abcimport/info/AbcInfo.h"
#include "tools/abcimport/output/NameText.h"
#include "words/ConverterLines.h"
#include "json/JsonOut.h"

#include <cstdio>
#include <sstream>

namespace
{

// Names in quotes, with the escapes of JSON, so that blanks and control bytes show.
std::string Quoted(const std::string& bytes)
{
    std::ostringstream out;
    CJsonOut::Escape(out, BytesToUtf8(bytes));
    return out.str();
}

void WriteChain(const AbcInfo& info, std::ostream& out)
{
    out << "Section chain (" << info.chain.size() << " sections):\n";
    // Holds the two number columns only; names have no fixed length and go straight to the stream.
    // Even a 20-digit offset needs just 2 + 20 + 1 + 11 + 2 = 36 characters.
    char line[96];
    std::snprintf(line, sizeof line, "  %10s %11s  ", "offset", "next");
    out << line << "name, what is read\n";
    for (const InfoSection& section : info.chain)
    {
        // The widths match the heading above. Ten digits hold any 32-bit offset, and eleven places
        // hold the lowest 32-bit value with its sign, -2147483648. The casts make the arguments
        // fit the format on every platform.
        std::snprintf(line, sizeof line, "  %10llu %11ld  ",
                      static_cast<unsigned long long>(section.offset),
                      static_cast<long>(section.next));
        // An empty readAs means the section was passed over, so its note is shown in place of it.
        out << line << Quoted(section.name) << ", "
            << (section.readAs.empty() ? section.note : "read as " + section.readAs) << '\n';
    }
    // Comes after the sections that were walked, at the point where the chain breaks off.
    if (!info.chainProblem.empty())
        out << "  the chain stops: " << info.chainProblem << '\n';
}

void WriteNode(const InfoNode& node, int depth, std::ostream& out)
{
    // Two blanks for the root and two more per level: depth 2 is indented by 6.
    out << std::string(2 + 2 * depth, ' ') << Quoted(node.name) << " index " << node.index << ": "
        << node.vertices << " vertices, " << node.triangles << " triangles\n";
    for (const InfoNode& child : node.children)
        WriteNode(child, depth + 1, out);
}

// Counts the node itself and everything below it, so a root with two leaves gives 3.
std::size_t CountNodes(const InfoNode& node)
{
    std::size_t count = 1;
    for (const InfoNode& child : node.children)
        count += CountNodes(child);
    return count;
}

void WriteModel(const InfoModel& model, std::ostream& out)
{
    out << "Header: " << Quoted(model.headerText1) << ", " << Quoted(model.headerText2) << '\n';
    out << "Geometry: word table " << model.wordTableCount << ", triangles " << model.triangles
        << ", vertices " << model.vertices << ", 32-bit value " << model.geometryValue << '\n';
    out << "Nodes (" << CountNodes(model.root) << "):\n";
    WriteNode(model.root, 0, out);
    out << "Animations (" << model.animations.size() << "):\n";
    for (const InfoAnimation& animation : model.animations)
        out << "  " << Quoted(animation.name) << ": " << animation.keyFrames << " keyframes\n";
    out << "AnimDims (" << model.animDims.size() << "):\n";
    for (const auto& dims : model.animDims)
        out << "  " << dims[0] << " " << dims[1] << " " << dims[2] << '\n';
    out << "Track layout: " << model.trackLayout << '\n';
    // The list is empty for a plain layout, and nothing follows the layout line then.
    for (const InfoVertexAnimatedNode& node : model.vertexAnimated)
    {
        out << "  vertex-animated node " << Quoted(node.name) << ": " << node.words
            << " vertices, keyframes per animation:";
        for (const std::uint32_t keyFrames : node.keyFrames)
            out << ' ' << keyFrames;
        out << '\n';
    }
}

void WriteSkins(const ModelSkins& skins, std::ostream& out)
{
    // Reached only when skins were looked for; a report without a search prints no line about
    // them.
    if (skins.paths.empty())
    {
        out << "Skins: none found\n";
        return;
    }
    out << "Skins:\n";
    for (std::size_t index = 0; index < skins.paths.size(); ++index)
    {
        out << "  texture " << index << ": " << skins.paths[index];
        // The source is tested first, since for a listed skin the origin is a place in the list
        // and not a folder.
        if (skins.source == SkinSource::List)
            out << " (listed at " << skins.from[index] << ")\n";
        else if (skins.from[index].empty())
            out << " (found beside the model)\n";
        else
            out << " (found in " << skins.from[index] << ")\n";
    }
}

} // namespace

void WriteInfoText(const AbcInfo& info, std::ostream& out)
{
    out << info.file << '\n';
    // LTA text has no section chain, so an empty one is not printed for it.
    if (info.lta)
        out << "LTA text, read as the engine's tools compile it\n";
    else
        WriteChain(info, out);
    for (const Warning& warning : info.readWarnings)
        out << "Read: warning: " << WarningLine(warning) << '\n';
    // Without either model, the loader's reason stands where the contents would be.
    if (info.model)
        WriteModel(*info.model, out);
    else if (info.pieces)
        WritePiecesInfoText(*info.pieces, out);
    else
        out << "The model cannot be loaded: " << info.loadProblem << '\n';
    if (info.imports)
        out << "Import: accepted\n";
    else
        out << "Import: refused: " << info.refusal << '\n';
    if (!info.jointsProblem.empty())
        out << "Joints: left out: " << info.jointsProblem << '\n';
    if (!info.skinnedProblem.empty())
        out << "Skinned export: refused: " << info.skinnedProblem << '\n';
    if (info.skins)
        WriteSkins(*info.skins, out);
}
