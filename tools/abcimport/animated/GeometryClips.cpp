/*
 * Writes one animation of the model into the glTF document. AddClip first adds the key times as
 * one input accessor, then for each node a translation and a rotation output, each with its own
 * sampler and channel, then the weights of the morph targets, and last moves the finished clip
 * into the document. All channels of the clip share that input accessor, whose count also decides
 * how many keys are read from a track. ClipBytes foretells the space, so it has to follow any
 * change to what AddChannels writes.
 */
#include "tools/abcimport/animated/GeometryClips.h"

#include "abc/AbcMessageText.h"
#include "tools/abcimport/animated/AnimationClips.h"
#include "tools/abcimport/animated/GeometryPose.h"
#include "tools/abcimport/output/NameText.h"

std::vector<double> KeyFrameSeconds(const AbcAnimation& animation, bool& adjusted)
{
    std::vector<double> milliseconds;
    milliseconds.reserve(animation.keyFrameCount);
    for (std::uint32_t k = 0; k < animation.keyFrameCount; ++k)
        milliseconds.push_back(animation.keyFrames[k].value);
    return KeySeconds(milliseconds, adjusted);
}

std::size_t ClipBytes(const AbcAnimation& animation, const AnimatedNodeList& list)
{
    // The times, and per node a view of translations and one of rotations, each after up to
    // three bytes of padding.
    const std::size_t keys = animation.keyFrameCount;
    // With 10 keys and 2 nodes this is 43 bytes for the times and 2 * (280 + 6) = 572 for the
    // nodes, 615 in all. Morph weights are not in it; MorphTargets::bytes counts those.
    return keys * sizeof(float) + 3 + list.nodes.size() * (keys * (3 + 4) * sizeof(float) + 2 * 3);
}

namespace
{

int AddSampler(gltf::Animation& clip, int input, int output)
{
    // A channel names its sampler by position within the clip, hence the index into this clip's
    // own list.
    clip.samplers.push_back({input, output, gltf::Interpolation::kLinear});
    return static_cast<int>(clip.samplers.size() - 1);
}

void AddChannels(gltf::Document& document, gltf::Animation& clip, const AnimatedNode& entry,
                 std::uint32_t animationIndex, int input, int node)
{
    // A linear sampler needs exactly one output value per key time, so the count comes from the
    // input accessor itself.
    const auto count = static_cast<std::uint32_t>(document.accessors[input].count);
    const AbcNodeTrack& track = *entry.tracks[animationIndex];
    std::size_t begin = document.BeginView();
    for (std::uint32_t k = 0; k < count; ++k)
    {
        const auto& t = TransformAt(track, k).translation;
        const float values[] = {static_cast<float>(t[0]), static_cast<float>(t[1]),
                                static_cast<float>(t[2])};
        document.Put(std::span<const float>(values));
    }
    const int translations =
        document.AddFloatAccessor(document.EndView(begin, gltf::BufferTarget::kNone), count,
                                  gltf::AccessorType::kVec3, false);
    begin = document.BeginView();
    Rotation previous;
    for (std::uint32_t k = 0; k < count; ++k)
    {
        // Of q and -q, the one nearer the key before, so that every viewer turns the short way.
        Rotation r = TransformAt(track, k).rotation;
        if (k > 0 && Dot(r, previous) < 0)
            r = Negated(r);
        // Kept as written, after any change of sign, so that the next key is compared with what a
        // viewer will really turn from.
        previous = r;
        const float values[] = {static_cast<float>(r.x), static_cast<float>(r.y),
                                static_cast<float>(r.z), static_cast<float>(r.w)};
        document.Put(std::span<const float>(values));
    }
    const int rotations =
        document.AddFloatAccessor(document.EndView(begin, gltf::BufferTarget::kNone), count,
                                  gltf::AccessorType::kVec4, false);
    clip.channels.push_back(
        {AddSampler(clip, input, translations), node, gltf::TargetPath::kTranslation});
    clip.channels.push_back(
        {AddSampler(clip, input, rotations), node, gltf::TargetPath::kRotation});
}

} // namespace

void AddClip(gltf::Document& document, const CAbcModel& model, std::uint32_t animationIndex,
             std::size_t chosen, const AnimatedNodeList& list, const MorphTargets& targets,
             int firstNode, Warnings& warnings)
{
    const AbcAnimation& animation = model.m_animations[animationIndex];
    const std::string name = animation.name.text.GetString();
    std::vector<double> milliseconds;
    milliseconds.reserve(animation.keyFrameCount);
    for (std::uint32_t k = 0; k < animation.keyFrameCount; ++k)
        milliseconds.push_back(animation.keyFrames[k].value);
    // The times as written, after any were moved, so that the key strings below fall on the same
    // times as the keys.
    std::vector<double> seconds;
    const int input =
        AddKeyTimes(document, milliseconds, name, AbcFamily::Geometry, warnings, &seconds);

    gltf::Animation clip;
    // The document holds UTF-8, while AddKeyTimes above takes the name as stored.
    clip.name = BytesToUtf8(name);
    std::vector<std::string> texts;
    for (std::uint32_t k = 0; k < animation.keyFrameCount; ++k)
        texts.push_back(animation.keyFrames[k].text.text.GetString());
    AddKeyStrings(clip, seconds, texts);
    for (std::size_t i = 0; i < list.nodes.size(); ++i)
        AddChannels(document, clip, list.nodes[i], animationIndex, input,
                    firstNode + static_cast<int>(i));
    // Takes `chosen` and not `animationIndex`, because the targets are laid out by position among
    // the animations written.
    AddWeightChannels(document, clip, targets, chosen, input, firstNode);
    document.animations.push_back(std::move(clip));
}
