// The model comment as the import leaves it: the timeline's lines, one per animation on the
// keyframer, and after them the block of what the modeller's model cannot hold.
#ifndef VORNICK_EXPORT_EXPORTCOMMENT_H
#define VORNICK_EXPORT_EXPORTCOMMENT_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TimelineLine
{
    int first = 1; // the frame of the animation's time 0
    int last = 1;
    std::string name;
};

struct CommentParts
{
    std::vector<TimelineLine> timeline;
    // The text after the line "LithTech ABC model:", when the comment has one, and that line's
    // number (from 1).
    std::optional<std::string> carriedBlock;
    std::size_t carriedLine = 0;
};

// Lines end in "\r\n" or "\n". The timeline lines follow the line that names the rate, up to the
// first line that is not "FIRST-LAST NAME".
CommentParts SplitComment(std::string_view comment);

#endif
