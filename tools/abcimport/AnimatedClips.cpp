/*
 * Turns one animation of the model into a clip for the export library. BuildClip first has
 * KeyFrameSeconds make a strictly increasing list of times, then BuildChannel samples each listed
 * node's track once per time, so key k of a channel is frame k of the track.
 */
#include "tools/abcimport/AnimatedClips.h"

#include "tools/abcimport/AnimatedPose.h"
#include "tools/abcimport/text/NameText.h"

#include <cmath>

// The export library's animation owns its channels and keys through raw arrays that it frees
// with delete[]; they are therefore allocated with new.

std::vector<double> KeyFrameSeconds(const AbcAnimation& animation, bool& adjusted)
{
    adjusted = false;
    std::vector<double> seconds;
    seconds.reserve(animation.keyFrameCount);
    double milliseconds = 0;
    float previous = 0;
    for (std::uint32_t k = 0; k < animation.keyFrameCount; ++k)
    {
        const double stored = animation.keyFrames[k].value;
        // A step shorter than 1 ms counts as not increasing too. Stored times 0, 0, 0.5, 40 become
        // 0, 1, 2, 40: each is measured from the adjusted time before it, not from the stored one.
        if (k > 0 && stored < milliseconds + 1)
        {
            adjusted = true;
            milliseconds += 1;
        }
        else
            milliseconds = stored;
        auto time = static_cast<float>(milliseconds / 1000);
        // Far from zero, single precision cannot tell 1 ms apart.
        if (k > 0 && !(time > previous))
        {
            // At 32768 s neighbouring floats lie about 4 ms apart, so a key 1 ms later can round
            // to the same value; the next float up keeps the order. `milliseconds` stays
            // unrounded, so later keys are still compared with the exact time.
            adjusted = true;
            time = std::nextafter(previous, INFINITY);
        }
        previous = time;
        seconds.push_back(time);
    }
    return seconds;
}

namespace
{

aiNodeAnim* BuildChannel(const AnimatedNode& entry, std::uint32_t animationIndex,
                         const std::vector<double>& seconds)
{
    auto* channel = new aiNodeAnim;
    channel->mNodeName = aiString(BytesToUtf8(entry.name));
    const auto count = static_cast<unsigned>(seconds.size());
    channel->mPositionKeys = new aiVectorKey[count];
    channel->mNumPositionKeys = count;
    channel->mRotationKeys = new aiQuatKey[count];
    channel->mNumRotationKeys = count;
    Rotation previous;
    for (unsigned k = 0; k < count; ++k)
    {
        const NodeTransform transform = TransformAt(*entry.tracks[animationIndex], k);
        const auto& t = transform.translation;
        channel->mPositionKeys[k] = {seconds[k],
                                     aiVector3D(static_cast<float>(t[0]), static_cast<float>(t[1]),
                                                static_cast<float>(t[2]))};
        // Of q and -q, the one nearer the key before, so that every viewer turns the short way.
        Rotation r = transform.rotation;
        if (k > 0 && Dot(r, previous) < 0)
            r = Negated(r);
        // Keeps the key as written, sign change included. For q, -q, -q all three keys come out as
        // q; comparing with the unflipped rotation would let the third one jump back to -q.
        previous = r;
        channel->mRotationKeys[k] = {
            seconds[k], aiQuaternion(static_cast<float>(r.w), static_cast<float>(r.x),
                                     static_cast<float>(r.y), static_cast<float>(r.z))};
    }
    return channel;
}

} // namespace

std::unique_ptr<aiAnimation> BuildClip(const CAbcModel& model, std::uint32_t animationIndex,
                                       const AnimatedNodeList& list,
                                       std::vector<std::string>& warnings)
{
    const AbcAnimation& animation = model.m_animations[animationIndex];
    const std::string name = animation.name.text.GetString();
    bool adjusted = false;
    const std::vector<double> seconds = KeyFrameSeconds(animation, adjusted);
    if (adjusted)
        warnings.push_back("the keyframe times of the animation \"" + BytesToUtf8(name) +
                           "\" do not increase; each is made at least 1 ms later than the one "
                           "before");

    auto clip = std::make_unique<aiAnimation>();
    clip->mName = aiString(BytesToUtf8(name));
    // Key times are given in seconds.
    clip->mTicksPerSecond = 1;
    // Needs at least one keyframe, since back() of an empty vector is undefined. At one tick per
    // second the last key's time is the length in ticks.
    clip->mDuration = seconds.back();
    clip->mChannels = new aiNodeAnim*[list.nodes.size()];
    for (const AnimatedNode& entry : list.nodes)
        clip->mChannels[clip->mNumChannels++] = BuildChannel(entry, animationIndex, seconds);
    return clip;
}
