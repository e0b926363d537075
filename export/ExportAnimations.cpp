#include "export/ExportAnimations.h"

#include "export/ExportMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

constexpr double kSlack = 0.5;
constexpr double kFramesPerSecond = 30;

bool InSpan(const AnimationSpan& span, double frame)
{
    return frame >= span.low && (frame < span.high || (span.highIncluded && frame <= span.high));
}

// One joint's keys of one kind inside a span, in frame order.
struct SpanKeys
{
    std::vector<double> frames;
    std::vector<std::array<double, 3>> positions;
    std::vector<Quaternion4> rotations;
};

SpanKeys KeysIn(const std::vector<SnapshotKey>& keys, const AnimationSpan& span, bool rotation)
{
    std::vector<SnapshotKey> inside;
    for (const SnapshotKey& key : keys)
        if (InSpan(span, key.frame))
            inside.push_back(key);
    std::stable_sort(inside.begin(), inside.end(),
                     [](const SnapshotKey& a, const SnapshotKey& b) { return a.frame < b.frame; });
    SpanKeys out;
    for (const SnapshotKey& key : inside)
    {
        out.frames.push_back(key.frame);
        const std::array<double, 3> v = {key.value[0], key.value[1], key.value[2]};
        if (rotation)
            out.rotations.push_back(QuaternionOf(RotationOfEulerAngles(v)));
        else
            out.positions.push_back(v);
    }
    return out;
}

// Where `frame` falls among the keys: the key before it and the share of the way to the next;
// held before the first and after the last.
std::pair<std::size_t, double> Place(const std::vector<double>& frames, double frame)
{
    if (frame <= frames.front())
        return {0, 0};
    if (frame >= frames.back())
        return {frames.size() - 1, 0};
    const std::size_t next = static_cast<std::size_t>(
        std::upper_bound(frames.begin(), frames.end(), frame) - frames.begin());
    const double span = frames[next] - frames[next - 1];
    return {next - 1, span > 0 ? (frame - frames[next - 1]) / span : 0};
}

RigidTransform KeyAt(const SpanKeys& positions, const SpanKeys& rotations, double frame)
{
    RigidTransform key;
    if (!positions.frames.empty())
    {
        const auto [k, s] = Place(positions.frames, frame);
        for (std::size_t i = 0; i < 3; ++i)
            key.t[i] = s == 0 ? positions.positions[k][i]
                              : positions.positions[k][i] +
                                    s * (positions.positions[k + 1][i] - positions.positions[k][i]);
    }
    if (!rotations.frames.empty())
    {
        const auto [k, s] = Place(rotations.frames, frame);
        const Quaternion4 q = s == 0 ? rotations.rotations[k]
                                     : Slerp(rotations.rotations[k], rotations.rotations[k + 1], s);
        key.r = RotationOfQuaternion(q[0], q[1], q[2], q[3]);
    }
    return key;
}

AbcTransform Stored(const RigidTransform& local)
{
    const RigidTransform file = Mirrored(local);
    AbcTransform out;
    out.position = {static_cast<float>(file.t[0]), static_cast<float>(file.t[1]),
                    static_cast<float>(file.t[2])};
    out.rotation = StoredRotation(QuaternionOf(file.r));
    return out;
}

bool FiniteKeys(const SnapshotJoint& joint, ExportOutcome& outcome)
{
    for (const std::vector<SnapshotKey>* keys : {&joint.positionKeys, &joint.rotationKeys})
        for (const SnapshotKey& key : *keys)
            if (!std::isfinite(key.frame) || !std::isfinite(key.value[0]) ||
                !std::isfinite(key.value[1]) || !std::isfinite(key.value[2]))
            {
                outcome.status = ExportStatus::UnusableTransform;
                outcome.problem =
                    "a key of joint \"" + joint.name + "\" is not made of finite numbers";
                return false;
            }
    return true;
}

} // namespace

std::vector<AnimationSpan> SpansOf(const std::vector<TimelineLine>& lines, std::size_t own,
                                   std::optional<int> totalFrames)
{
    constexpr double kEvery = std::numeric_limits<double>::infinity();
    std::vector<AnimationSpan> spans;
    if (lines.empty())
    {
        spans.push_back({"base", 1, -kEvery, kEvery, true});
        return spans;
    }
    for (std::size_t i = 0; i < std::min(own, lines.size()); ++i)
    {
        AnimationSpan span{lines[i].name, lines[i].first, lines[i].first - kSlack, kEvery, true};
        if (i + 1 < lines.size())
        {
            span.high = lines[i + 1].first - kSlack;
            span.highIncluded = false;
        }
        else if (totalFrames)
            span.high = *totalFrames + kSlack;
        spans.push_back(std::move(span));
    }
    return spans;
}

bool ExportAnimations(const HostSnapshot& snapshot, const NodeTree& tree,
                      const std::vector<AnimationSpan>& spans,
                      abc::Array<AbcPiecesAnimation>& animations, ExportOutcome& outcome)
{
    for (const SnapshotJoint& joint : snapshot.joints)
        if (!FiniteKeys(joint, outcome))
            return false;
    const std::size_t nodes = std::max<std::size_t>(tree.jointOfNode.size(), 1);
    for (const AnimationSpan& span : spans)
    {
        std::vector<double> frames;
        for (const SnapshotJoint& joint : snapshot.joints)
            for (const std::vector<SnapshotKey>* keys : {&joint.positionKeys, &joint.rotationKeys})
                for (const SnapshotKey& key : *keys)
                    if (InSpan(span, key.frame))
                        frames.push_back(key.frame);
        std::sort(frames.begin(), frames.end());
        frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
        // An animation needs a key: one without any holds the rest at time 0.
        if (frames.empty())
            frames.push_back(span.first);

        AbcPiecesAnimation& animation = animations.emplace_back();
        animation.name.text = CString(std::string_view(span.name));
        animation.name.length =
            static_cast<std::uint16_t>(std::min<std::size_t>(span.name.size(), 0xFFFF));
        animation.keys.resize(frames.size());
        std::int64_t before = -1;
        for (std::size_t k = 0; k < frames.size(); ++k)
        {
            std::int64_t t = std::llround((frames[k] - span.first) * 1000 / kFramesPerSecond);
            t = std::max<std::int64_t>(t, 0);
            if (t <= before)
                t = before + 1;
            t = std::min<std::int64_t>(t, 0xFFFFFFFF);
            animation.keys[k].timeMs = static_cast<std::uint32_t>(t);
            before = t;
        }
        animation.transforms.resize(nodes * frames.size());
        for (std::size_t n = 0; n < nodes; ++n)
        {
            if (tree.jointOfNode.empty())
            {
                for (std::size_t k = 0; k < frames.size(); ++k)
                    animation.transforms[n * frames.size() + k] = Stored(RigidTransform{});
                continue;
            }
            const SnapshotJoint& joint = snapshot.joints[tree.jointOfNode[n]];
            const SpanKeys positions = KeysIn(joint.positionKeys, span, false);
            const SpanKeys rotations = KeysIn(joint.rotationKeys, span, true);
            for (std::size_t k = 0; k < frames.size(); ++k)
                animation.transforms[n * frames.size() + k] =
                    Stored(Multiply(tree.rest[n], KeyAt(positions, rotations, frames[k])));
        }
    }
    return true;
}
