/*
 * Prints a described model as indented lines for a person to read, section by section in the order
 * WritePiecesInfoText calls them. Each list opens with its count, so an empty one still shows as
 * 0. Names and command strings from the model file pass through Quoted, which keeps a line break
 * inside one from splitting a report line. Some details are left to the JSON report, such as the
 * dims of an anim binding.
 */
#include "tools/abcimport/info/PiecesInfo.h"
#include "tools/abcimport/output/NameText.h"
#include "words/ConverterLines.h"

#include <algorithm>
#include <sstream>

namespace
{

// Names in quotes, with the escapes of JSON, so that blanks and control bytes show.
std::string Quoted(const std::string& bytes)
{
    // Escape writes to a stream, so a local one collects the text and lets the result be used
    // inside a longer output expression.
    std::ostringstream out;
    CJsonOut::Escape(out, BytesToUtf8(bytes));
    return out.str();
}

// Joins the numbers with single blanks and none at the ends: 0, 1.5, -2 gives "0 1.5 -2". The
// fresh stream has the default precision of six significant digits, whatever is set on the
// report's own stream.
template <std::size_t N> std::string Values(const std::array<float, N>& values)
{
    std::ostringstream out;
    for (std::size_t i = 0; i < N; ++i)
        out << (i ? " " : "") << values[i];
    return out.str();
}

// Past this depth a line is indented no further but names its depth, so that a long chain of
// nodes cannot make the report grow with the square of its length.
constexpr std::size_t kDeepestIndent = 32;

void WriteNodes(const std::vector<PiecesInfoNode>& nodes, std::ostream& out)
{
    out << "Nodes (" << nodes.size() << "):\n";
    for (const PiecesInfoNode& node : nodes)
    {
        // Two blanks for the root and two more per level: depth 3 gives 8 and depth 32 gives 66,
        // where it stops. Depth 33 also gets 66, with ", depth 33" added below. The flags are
        // turned into an int because a stream prints a std::uint8_t as a character.
        out << std::string(2 + 2 * std::min(node.depth, kDeepestIndent), ' ') << Quoted(node.name)
            << " index " << node.index << ", flags " << int{node.flags};
        if (node.depth > kDeepestIndent)
            out << ", depth " << node.depth;
        out << '\n';
    }
}

void WriteHeader(const PiecesInfoModel& model, std::ostream& out)
{
    out << "Version " << model.version << '\n';
    out << "Header:";
    // The last count is found by its address, so that commas stand only between counts. An empty
    // list does not enter the loop, and back() is not called on it.
    for (const PiecesInfoCount& count : model.counts)
        out << ' ' << count.name << ' ' << count.value
            << (&count == &model.counts.back() ? "" : ",");
    out << "\n  command " << Quoted(model.command) << ", radius " << model.radius
        << ", level-of-detail distances";
    for (const float distance : model.lodDistances)
        out << ' ' << distance;
    out << (model.lodDistances.empty() ? " none\n" : "\n");
}

void WritePieces(const PiecesInfoModel& model, std::ostream& out)
{
    out << "Pieces (" << model.pieces.size() << "):\n";
    for (const PiecesInfoPiece& piece : model.pieces)
    {
        out << "  " << Quoted(piece.name) << ": texture " << piece.textureIndex;
        // Where the version stores no weight the words are left out, which keeps a missing weight
        // apart from a stored 0.
        if (piece.lodWeight)
            out << ", lod weight " << *piece.lodWeight;
        out << '\n';
        for (std::size_t l = 0; l < piece.levels.size(); ++l)
            out << "    level " << l << ": " << piece.levels[l].triangles << " triangles, "
                << piece.levels[l].vertices << " vertices\n";
    }
}

void WriteAnimations(const PiecesInfoModel& model, std::ostream& out)
{
    out << "Animations (" << model.animations.size() << "):\n";
    for (const PiecesInfoAnimation& animation : model.animations)
    {
        out << "  " << Quoted(animation.name) << ": " << animation.keys << " keys, "
            << animation.lengthMs << " ms, interpolation " << animation.interpolationMs
            << " ms, dims " << Values(animation.dims);
        // The number counts the entries under "Child models" from 0, with the model itself as 0:
        // "from child model 2" means the third line there.
        if (animation.childModel != 0)
            out << ", from child model " << animation.childModel;
        out << '\n';
        // Lists only the keys that carry a command, so there can be fewer lines than the key count
        // above says.
        for (const PiecesInfoKey& key : animation.commands)
            out << "    at " << key.timeMs << " ms: " << Quoted(key.command) << '\n';
    }
}

} // namespace

void WritePiecesInfoText(const PiecesInfoModel& model, std::ostream& out)
{
    WriteHeader(model, out);
    WritePieces(model, out);
    WriteNodes(model.nodes, out);
    out << "Weight sets (" << model.weightSets.size() << "):\n";
    for (const PiecesInfoWeightSet& set : model.weightSets)
    {
        out << "  " << Quoted(set.name) << ':';
        for (const float value : set.values)
            out << ' ' << value;
        out << '\n';
    }
    out << "Child models (" << model.childModels.size() << "):\n";
    // Goes by index because the first entry is the model itself and has no file name to quote.
    for (std::size_t c = 0; c < model.childModels.size(); ++c)
    {
        const PiecesInfoChildModel& child = model.childModels[c];
        out << "  " << (c == 0 ? "the model itself" : Quoted(child.fileName)) << ", id "
            << child.id;
        if (child.record)
            out << ": " << ChildModelFateText(*child.record);
        out << '\n';
    }
    WriteAnimations(model, out);
    out << "Sockets (" << model.sockets.size() << "):\n";
    for (const PiecesInfoSocket& socket : model.sockets)
        out << "  " << Quoted(socket.name) << " on " << Quoted(socket.node) << ": position "
            << Values(socket.position) << ", rotation " << Values(socket.rotation) << '\n';
    out << "Anim bindings (" << model.bindings.size() << " blocks):\n";
    // Block numbers start at 0 in stored order; an empty block keeps its line, so the numbers of
    // those after it do not shift.
    for (std::size_t b = 0; b < model.bindings.size(); ++b)
    {
        // One binding a line: a child model binds dozens of animations.
        out << "  block " << b << ":" << (model.bindings[b].empty() ? " none\n" : "\n");
        for (const PiecesInfoBinding& binding : model.bindings[b])
            out << "    " << Quoted(binding.animation) << " at " << Values(binding.translation)
                << '\n';
    }
}
