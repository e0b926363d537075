/*
 * Lays the animations end to end while `first` carries the next free frame from one to the next.
 * An animation without keys still takes one frame, and no animations leave the total at 0.
 */
#include "convert/joints/JointPlanSteps.h"

#include "convert/IncreasingKeyTimes.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kLastFrame = 1e9;

} // namespace

Timeline PlaceOnTimeline(const std::vector<TimelineAnimation>& animations)
{
    Timeline timeline;
    timeline.comment = std::string("Animations at 30 frames a second:") + kCommentLineEnd;
    int first = 1;
    for (const TimelineAnimation& animation : animations)
    {
        bool adjusted = false;
        const std::vector<double> times = IncreasingKeyTimes(animation.milliseconds, adjusted);
        if (adjusted)
            timeline.warnings.push_back({WarningKind::KeyTimesAdjusted, animation.name});
        std::vector<double> frames;
        frames.reserve(times.size());
        // With `first` at 1, keys at 0, 500 and 1010 ms fall on frames 1, 16 and 31.3; the span is
        // 1-32 and the next animation starts at 33.
        for (const double t : times)
            frames.push_back(std::min(first + t * kTimelineFramesPerSecond / 1000, kLastFrame));
        const double end = frames.empty() ? first : frames.back();
        // Times of a damaged file can run past what the keyframer's int counts; its frames stop
        // there rather than wrap round to negative ones.
        const TimelineSpan span{first, static_cast<int>(std::min(std::ceil(end), kLastFrame))};
        timeline.comment += std::to_string(span.first) + "-" + std::to_string(span.last) + " " +
                            animation.name + kCommentLineEnd;
        timeline.spans.push_back(span);
        timeline.keyFrames.push_back(std::move(frames));
        timeline.totalFrames = span.last;
        // At the cap `first` stops growing, so later animations share that last frame.
        first = std::min(span.last + 1, static_cast<int>(kLastFrame));
    }
    return timeline;
}
