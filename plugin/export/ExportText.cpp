/*
 * Turns the outcome of an export into sentences for the user. A refusal becomes one sentence
 * around the problem's own words, and a list of warnings becomes one line each, in the order
 * given. The list is not shortened here.
 */
#include "plugin/export/ExportText.h"

namespace
{

// Quotation marks inside the text are not escaped: the result is for reading, not for parsing.
std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// "1 joint", "2 joints".
std::string Counted(std::uint64_t count, const std::string& one, const std::string& many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::string ExportRefusalText(const std::string& path, const std::string& problem)
{
    // The full stop is added here, so `problem` has to come without one.
    return "The model was not exported to " + path + ": " + problem + ".";
}

// The kind decides which of `subject`, `count` and `element` is read, so whoever raises a warning
// must fill in the fields its sentence uses.
std::string ExportWarningLine(const Warning& w)
{
    switch (w.kind)
    {
    case WarningKind::CarriedModelUnreadable:
        return "The LithTech ABC model block of the model comment (line " +
               std::to_string(w.element) +
               ") cannot be read, so the settings it carries were left at their defaults.";
    case WarningKind::SocketNodeGone:
        return "The socket " + Quoted(w.subject) +
               " was left out: the joint it hangs on is no longer there.";
    case WarningKind::CommandNodeGone:
        return "The command string names " + Quoted(w.subject) +
               ", which is no longer a joint of the model.";
    case WarningKind::CarriedNodesGone:
        // Noun and verb are chosen separately and must agree: a count of 1 gives "1 joint of the
        // imported file is", 2 gives "2 joints of the imported file are".
        return Counted(w.count, "joint", "joints") + " of the imported file " +
               (w.count == 1 ? "is" : "are") +
               " no longer there; what the file said of them was left out.";
    case WarningKind::CarriedPiecesGone:
        return "What the imported file said of " +
               Counted(w.count, "mesh or material", "meshes or materials") +
               " was left out: " + (w.count == 1 ? "it is" : "they are") +
               " no longer in the model.";
    case WarningKind::LodsLeftOut:
        return "The file's " + Counted(w.count, "coarser level", "coarser levels") + " of detail " +
               (w.count == 1 ? "was" : "were") +
               " not imported, so the file written has its most detailed level only.";
    case WarningKind::LeftOutOfLta:
        // The subject has to be a plural noun, since the sentence ends in "leaves them out".
        return "LTA text cannot give back the model's " + w.subject + " (" +
               std::to_string(w.count) + "), so the LTA file leaves them out.";
    case WarningKind::NoCommentReader:
        return "This version of MilkShape 3D cannot give the model comment, so the animations' "
               "names and the settings carried from the imported file were left at their "
               "defaults.";
    // A kind without words still gets a line, with its number to identify it.
    default:
        return "The export noticed something it has no words for (warning " +
               std::to_string(static_cast<std::uint32_t>(w.kind)) + ").";
    }
}

std::vector<std::string> ExportWarningLines(const Warnings& warnings)
{
    std::vector<std::string> lines;
    lines.reserve(warnings.size());
    for (const Warning& w : warnings)
        lines.push_back(ExportWarningLine(w));
    return lines;
}
