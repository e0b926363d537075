// The modeller's one keyframer timeline for every animation put on it: 30 frames a second, the
// animations one after another, each starting on a whole frame.
#ifndef VORNICK_CONVERT_JOINTTIMELINE_H
#define VORNICK_CONVERT_JOINTTIMELINE_H

#include "warning/Warning.h"

#include <string>
#include <vector>

constexpr double kTimelineFramesPerSecond = 30;

struct TimelineAnimation
{
    std::string name;                 // bytes as in the file
    std::vector<double> milliseconds; // each key's time as stored
};

struct TimelineSpan
{
    int first = 1; // the frame of time 0
    int last = 1;  // the last key's frame, rounded up
};

struct Timeline
{
    // Per animation, the frame of each key: fractional, never rounded.
    std::vector<std::vector<double>> keyFrames;
    std::vector<TimelineSpan> spans;
    int totalFrames = 0;
    // The first line names the rate, then one line "FIRST-LAST NAME" per animation.
    std::string comment;
    Warnings warnings;
};

// The first animation starts at frame 1 and each next one on the frame after the last one's end.
// Key times that do not increase are made to, with a warning per animation.
Timeline PlaceOnTimeline(const std::vector<TimelineAnimation>& animations);

// Lines end the way the modeller's edit boxes break them.
constexpr const char* kCommentLineEnd = "\r\n";

#endif
