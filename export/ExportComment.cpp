/*
 * Takes a model comment apart one line at a time. SplitComment collects timeline entries through
 * ReadTimelineLine until a line breaks their form, and goes on looking for the carried header,
 * which ends the loop and hands over the remaining text unchanged.
 */
#include "export/ExportComment.h"

#include <charconv>

namespace
{

constexpr std::string_view kTimelineHeader = "Animations at 30 frames a second:";
constexpr std::string_view kCarriedHeader = "LithTech ABC model:";

bool ReadFrame(std::string_view& text, int& frame)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frame);
    if (error != std::errc() || end == text.data())
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

std::optional<TimelineLine> ReadTimelineLine(std::string_view line)
{
    TimelineLine out;
    // from_chars accepts a minus sign, so a leading '-' is turned away first; "1--5 x" would
    // otherwise read as frame -5. "1-30 walk" gives 1, 30 and "walk".
    if (line.empty() || line[0] == '-' || !ReadFrame(line, out.first) || line.empty() ||
        line[0] != '-')
        return std::nullopt;
    line.remove_prefix(1);
    if (line.empty() || line[0] == '-' || !ReadFrame(line, out.last) || line.empty() ||
        line[0] != ' ')
        return std::nullopt;
    out.name = std::string(line.substr(1));
    return out;
}

} // namespace

CommentParts SplitComment(std::string_view comment)
{
    CommentParts parts;
    std::size_t number = 0;
    bool inTimeline = false;
    while (!comment.empty())
    {
        const std::size_t end = comment.find('\n');
        std::string_view line = comment.substr(0, end);
        comment = end == std::string_view::npos ? std::string_view{} : comment.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ++number;
        // Tested before the first-line case, so a comment may begin with the carried block and
        // have no timeline.
        if (line == kCarriedHeader)
        {
            parts.carriedBlock = std::string(comment);
            parts.carriedLine = number;
            return parts;
        }
        if (number == 1)
        {
            inTimeline = line == kTimelineHeader;
            continue;
        }
        if (!inTimeline)
            continue;
        if (std::optional<TimelineLine> entry = ReadTimelineLine(line))
            parts.timeline.push_back(std::move(*entry));
        else
            inTimeline = false;
    }
    return parts;
}
