/*
 * Writes a model's animation into a glTF document: one accessor of key times shared by all
 * channels, then for each node a translation view and a rotation view with a sampler and a channel
 * for each. Stored transforms lie node by node, all keys of one node in a row, and both the finite
 * check and the channel writer rely on that layout. CheckKeysFinite belongs before AddSkinnedClip,
 * because the conversion does not report bad values.
 */
#include "tools/abcimport/animated/PiecesClips.h"

#include "convert/ConvertedSpace.h"
#include "tools/abcimport/animated/AnimationClips.h"
#include "tools/abcimport/output/ExportResult.h"
#include "tools/abcimport/output/NameText.h"

#include <cmath>

SkinnedKey ConvertedKey(const Vec3& position, const Quaternion& rotation)
{
    SkinnedKey key;
    const Vec3 p = ConvertedVector(position);
    key.translation = {p.x, p.y, p.z};
    const Quaternion q = ConvertedRotation(rotation);
    // Widening to double before squaring keeps large float components from overflowing and small
    // ones from vanishing.
    const double length =
        std::sqrt(double{q.x} * q.x + double{q.y} * q.y + double{q.z} * q.z + double{q.w} * q.w);
    // A zero length leaves the default (0, 0, 0, 1) in place. A NaN length also fails this test
    // and would silently become no rotation, which is why CheckKeysFinite looks at the stored
    // values.
    if (length > 0)
        key.rotation = {static_cast<float>(q.x / length), static_cast<float>(q.y / length),
                        static_cast<float>(q.z / length), static_cast<float>(q.w / length)};
    return key;
}

std::size_t SkinnedClipBytes(const AbcPiecesAnimation& animation, std::size_t nodeCount)
{
    // The times, and per node a view of translations and one of rotations, each after up to
    // three bytes of padding.
    const std::size_t keys = animation.keys.size();
    // With 10 keys and 2 nodes this is 43 bytes for the times and 286 for each node, 615 in all.
    return keys * sizeof(float) + 3 + nodeCount * (keys * (3 + 4) * sizeof(float) + 2 * 3);
}

void CheckKeysFinite(const AbcPiecesAnimation& animation, const std::vector<std::string>& nodeNames)
{
    const std::size_t keys = animation.keys.size();
    for (std::size_t i = 0; i < animation.transforms.size(); ++i)
    {
        const AbcTransform& t = animation.transforms[i];
        const float values[] = {t.position.x, t.position.y, t.position.z, t.rotation.x,
                                t.rotation.y, t.rotation.z, t.rotation.w};
        for (const float value : values)
        {
            // Dividing the flat position by the key count gives the node and the remainder gives
            // the key: with 5 keys, transform 13 is key 3 of node 2.
            if (!std::isfinite(value))
                throw CExportError("the transform of node \"" + nodeNames[i / keys] + "\" at key " +
                                   std::to_string(i % keys) + " of the animation \"" +
                                   BytesToUtf8(animation.name.text.GetString()) +
                                   "\" holds a value that is not a finite number");
        }
    }
}

namespace
{

int AddSampler(gltf::Animation& clip, int input, int output)
{
    clip.samplers.push_back({input, output, gltf::Interpolation::kLinear});
    // A channel refers to its sampler by position within the clip, so the index is taken right
    // after the push.
    return static_cast<int>(clip.samplers.size() - 1);
}

void AddChannels(gltf::Document& document, gltf::Animation& clip,
                 const AbcPiecesAnimation& animation, std::size_t node, int input)
{
    const std::size_t keys = animation.keys.size();
    std::vector<SkinnedKey> converted;
    converted.reserve(keys);
    for (std::size_t k = 0; k < keys; ++k)
    {
        const AbcTransform& t = animation.transforms[node * keys + k];
        converted.push_back(ConvertedKey(t.position, t.rotation));
    }
    // The translation view is closed before the rotation view begins, so each accessor covers a
    // single run of bytes.
    std::size_t begin = document.BeginView();
    for (const SkinnedKey& key : converted)
        document.Put(std::span<const float>(key.translation));
    const int translations = document.AddFloatAccessor(
        document.EndView(begin, gltf::BufferTarget::kNone), keys, gltf::AccessorType::kVec3, false);
    begin = document.BeginView();
    std::array<float, 4> previous{0, 0, 0, 1};
    for (std::size_t k = 0; k < keys; ++k)
    {
        // Of q and -q, the one nearer the key before, so that every viewer turns the short way.
        std::array<float, 4> r = converted[k].rotation;
        const float dot =
            r[0] * previous[0] + r[1] * previous[1] + r[2] * previous[2] + r[3] * previous[3];
        // The first key keeps its sign, as there is none before it to match. If the previous key
        // was written as (0, 0, 0, 1) and this one is (0, 0, 0, -1), the dot product is -1 and it
        // is written as (0, 0, 0, 1).
        if (k > 0 && dot < 0)
            r = {-r[0], -r[1], -r[2], -r[3]};
        // Keeps the sign as written, not as converted, so that after a flip the next key is
        // compared with what a viewer will really interpolate from.
        previous = r;
        document.Put(std::span<const float>(r));
    }
    const int rotations = document.AddFloatAccessor(
        document.EndView(begin, gltf::BufferTarget::kNone), keys, gltf::AccessorType::kVec4, false);
    const int target = static_cast<int>(node);
    clip.channels.push_back(
        {AddSampler(clip, input, translations), target, gltf::TargetPath::kTranslation});
    clip.channels.push_back(
        {AddSampler(clip, input, rotations), target, gltf::TargetPath::kRotation});
}

} // namespace

void AddSkinnedClip(gltf::Document& document, const AbcPiecesAnimation& animation,
                    std::size_t nodeCount, Warnings& warnings)
{
    const std::string name = BytesToUtf8(animation.name.text.GetString());
    std::vector<double> milliseconds;
    milliseconds.reserve(animation.keys.size());
    for (const AbcPiecesKey& key : animation.keys)
        milliseconds.push_back(key.timeMs);
    std::vector<double> seconds;
    const int input =
        AddKeyTimes(document, milliseconds, name, AbcFamily::Pieces, warnings, &seconds);

    gltf::Animation clip;
    clip.name = name;
    std::vector<std::string> texts;
    for (const AbcPiecesKey& key : animation.keys)
        texts.push_back(key.command.text.GetString());
    AddKeyStrings(clip, seconds, texts);
    for (std::size_t node = 0; node < nodeCount; ++node)
        AddChannels(document, clip, animation, node, input);
    // The clip is built apart from the document and moved in once its samplers and channels are
    // complete.
    document.animations.push_back(std::move(clip));
}
