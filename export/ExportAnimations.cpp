/*
 * Turns the joints' position and rotation keys into the file's animations, one for each span of
 * frames. SpansOf cuts the timeline into spans, which ExportAnimations takes along with the
 * snapshot and the node tree. It refuses keys that are not finite, sorts each joint's keys, unites
 * their frames into one list, and samples every node at the frames of that list inside the span.
 * Each sample is the node's rest times its blended key, brought into the file's space by Stored.
 * The snapshot must outlive the sorted lists, which may point into it.
 */
#include "export/ExportAnimations.h"

#include "export/ExportMath.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace
{

constexpr double kSlack = 0.5;
constexpr double kFramesPerSecond = 30;

// One joint's keys of one kind in frame order (keys of one frame in the host's order): the
// host's own list where it is in order already, as an imported model's is, else a sorted copy.
class SortedKeys
{
public:
    explicit SortedKeys(const std::vector<SnapshotKey>& keys) : m_source(&keys)
    {
        auto earlier = [](const SnapshotKey& a, const SnapshotKey& b) { return a.frame < b.frame; };
        if (std::is_sorted(keys.begin(), keys.end(), earlier))
            return;
        m_sorted = keys;
        // Stable, so that keys sharing a frame keep the host's order, which decides the one Place
        // picks.
        std::stable_sort(m_sorted.begin(), m_sorted.end(), earlier);
        m_own = true;
    }

    // The list is chosen at each call and not held as a pointer to m_sorted, so the object stays
    // valid when a growing vector copies or moves it.
    const std::vector<SnapshotKey>& Keys() const { return m_own ? m_sorted : *m_source; }
    double Frame(std::size_t k) const { return Keys()[k].frame; }
    std::array<double, 3> Value(std::size_t k) const
    {
        const std::array<float, 3>& v = Keys()[k].value;
        return {v[0], v[1], v[2]};
    }
    Quaternion4 Rotation(std::size_t k) const
    {
        // Goes through the matrix so that blended keys and keys taken whole read the Euler angles
        // in the same way.
        return QuaternionOf(RotationOfEulerAngles(Value(k)));
    }

private:
    const std::vector<SnapshotKey>* m_source;
    std::vector<SnapshotKey> m_sorted;
    bool m_own = false;
};

// The keys of a sorted list that fall in a span: [first, last).
struct KeyRange
{
    std::size_t first = 0, last = 0;
    bool Empty() const { return first == last; }
};

// Works on a list sorted by the frame that frameOf gives. Frames 1, 10 and 12 with the span [0.5,
// 11.5) give {0, 2}, the items at 1 and 10. The second search starts at `low`, so a span whose
// high end lies below its low end gives an empty range and not one with last before first.
template <class List, class FrameOf>
KeyRange RangeIn(const List& list, const AnimationSpan& span, FrameOf frameOf)
{
    auto below = [&](const auto& item, double frame) { return frameOf(item) < frame; };
    auto above = [&](double frame, const auto& item) { return frame < frameOf(item); };
    const auto low = std::lower_bound(list.begin(), list.end(), span.low, below);
    const auto high = span.highIncluded ? std::upper_bound(low, list.end(), span.high, above)
                                        : std::lower_bound(low, list.end(), span.high, below);
    return {static_cast<std::size_t>(low - list.begin()),
            static_cast<std::size_t>(high - list.begin())};
}

KeyRange RangeIn(const SortedKeys& keys, const AnimationSpan& span)
{
    return RangeIn(keys.Keys(), span, [](const SnapshotKey& key) { return double{key.frame}; });
}

// Where `frame` falls among the range's keys: the key before it and the share of the way to the
// next; held before the first and after the last.
std::pair<std::size_t, double> Place(const SortedKeys& keys, KeyRange range, double frame)
{
    // The range must hold a key, as last - 1 would otherwise fall outside it. These two tests also
    // ensure that the search below finds a key after `frame`.
    if (frame <= keys.Frame(range.first))
        return {range.first, 0};
    if (frame >= keys.Frame(range.last - 1))
        return {range.last - 1, 0};
    const auto& list = keys.Keys();
    const std::size_t next = static_cast<std::size_t>(
        std::upper_bound(list.begin() + static_cast<std::ptrdiff_t>(range.first),
                         list.begin() + static_cast<std::ptrdiff_t>(range.last), frame,
                         [](double f, const SnapshotKey& key) { return f < key.frame; }) -
        list.begin());
    const double gap = keys.Frame(next) - keys.Frame(next - 1);
    // Keys at 10 and 20 and frame 15 give the key at 10 and a share of 0.5. A frame that falls on
    // a key here gives the last key at that frame and a share of 0.
    return {next - 1, gap > 0 ? (frame - keys.Frame(next - 1)) / gap : 0};
}

// Positions and rotations are placed separately, since their keys may lie at different frames. The
// ranges hold the span's own keys only, so no blend reaches into a neighbouring animation. A kind
// without keys leaves its half of the transform at its default.
RigidTransform KeyAt(const SortedKeys& positions, KeyRange p, const SortedKeys& rotations,
                     KeyRange r, double frame)
{
    RigidTransform key;
    if (!p.Empty())
    {
        const auto [k, s] = Place(positions, p, frame);
        const std::array<double, 3> a = positions.Value(k);
        // A share of 0 may come with the last key of the range, so key k + 1 is read only when the
        // share is above 0.
        if (s == 0)
            key.t = a;
        else
        {
            const std::array<double, 3> b = positions.Value(k + 1);
            for (std::size_t i = 0; i < 3; ++i)
                key.t[i] = a[i] + s * (b[i] - a[i]);
        }
    }
    if (!r.Empty())
    {
        const auto [k, s] = Place(rotations, r, frame);
        if (s == 0)
            key.r = RotationOfEulerAngles(rotations.Value(k));
        else
        {
            const Quaternion4 q = Slerp(rotations.Rotation(k), rotations.Rotation(k + 1), s);
            key.r = RotationOfQuaternion(q[0], q[1], q[2], q[3]);
        }
    }
    return key;
}

// The frames of every key of the joints, once each, in order. The joints of an imported model
// are keyed at the same frames, so a joint's list is merged in only where it differs.
std::vector<double> AllFrames(const std::vector<const SortedKeys*>& lists)
{
    std::vector<double> all, one, merged;
    for (const SortedKeys* keys : lists)
    {
        one.clear();
        // Repeats are dropped here because set_union would keep those found within a single list.
        for (const SnapshotKey& key : keys->Keys())
            if (one.empty() || one.back() != key.frame)
                one.push_back(key.frame);
        if (one == all)
            continue;
        merged.clear();
        // Both inputs are sorted and without repeats, so the union is too: {1, 10} with {1, 5}
        // gives {1, 5, 10}.
        std::set_union(all.begin(), all.end(), one.begin(), one.end(), std::back_inserter(merged));
        all.swap(merged);
    }
    return all;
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

// Has to run before any sorting: a NaN is neither less nor greater than a number, which breaks the
// order that the sort and the binary searches need.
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

// Lines starting at frames 1 and 12 with 20 total frames give [0.5, 11.5) and [11.5, 20.5]; a
// line's `last` plays no part. Lines past `own` get no span but still end the one before them, so
// `own` 1 leaves just [0.5, 11.5).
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
    // A tree without nodes still counts as one node, whose default transform is stored at each
    // key.
    const std::size_t nodes = std::max<std::size_t>(tree.jointOfNode.size(), 1);
    std::vector<SortedKeys> positions, rotations;
    for (const std::size_t j : tree.jointOfNode)
    {
        // Entries follow the file's node order, so index n means the same node here, in
        // `tree.rest` and in the transforms.
        positions.emplace_back(snapshot.joints[j].positionKeys);
        rotations.emplace_back(snapshot.joints[j].rotationKeys);
    }
    std::vector<const SortedKeys*> lists;
    for (std::size_t n = 0; n < positions.size(); ++n)
    {
        // Pointers are taken only once both vectors have their final size, as growth would leave
        // them dangling.
        lists.push_back(&positions[n]);
        lists.push_back(&rotations[n]);
    }
    const std::vector<double> allFrames = AllFrames(lists);

    for (const AnimationSpan& span : spans)
    {
        const KeyRange inSpan = RangeIn(allFrames, span, [](double f) { return f; });
        std::vector<double> frames(allFrames.begin() + static_cast<std::ptrdiff_t>(inSpan.first),
                                   allFrames.begin() + static_cast<std::ptrdiff_t>(inSpan.last));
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
            // Frame 31 of a span with time 0 at frame 1 becomes 30 * 1000 / 30 = 1000 ms.
            std::int64_t t = std::llround((frames[k] - span.first) * 1000 / kFramesPerSecond);
            // The slack admits keys up to half a frame before time 0, and the stored time is
            // unsigned.
            t = std::max<std::int64_t>(t, 0);
            // Frames under a millisecond apart, or several raised to 0, would share a time. With
            // time 0 at frame 1, frames 0.75 and 1 both come to 0, and the second moves to 1.
            // `before` starts at -1 so that the first key can have time 0.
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
            const KeyRange p = RangeIn(positions[n], span);
            const KeyRange r = RangeIn(rotations[n], span);
            // Transforms lie node by node: with 3 frames, the third key of node 1 is at index 5.
            // The rest stands on the left, so a key moves the joint relative to its rest.
            for (std::size_t k = 0; k < frames.size(); ++k)
                animation.transforms[n * frames.size() + k] = Stored(
                    Multiply(tree.rest[n], KeyAt(positions[n], p, rotations[n], r, frames[k])));
        }
    }
    return true;
}
