/*
 * Reads stored keyframes as parent-relative transforms, gathers them into the rest pose and
 * multiplies the rest rotations down the tree into rotations relative to the model. Results run
 * parallel to the node list, so what RestTransforms returns can go straight into ModelRotations.
 * CheckTracksFinite has to come before either: a NaN passes through NodeRotation and from there
 * into the rotation of every descendant.
 */
#include "tools/abcimport/animated/GeometryPose.h"

#include "abc/AbcMessageText.h"
#include "tools/abcimport/output/ExportResult.h"

#include <cmath>

NodeTransform TransformAt(const AbcNodeTrack& track, std::uint32_t keyFrame)
{
    const AbcTransform& stored = track.transforms[keyFrame];
    return {{stored.position.x, stored.position.y, stored.position.z},
            NodeRotation(stored.rotation)};
}

std::vector<NodeTransform> RestTransforms(const CAbcModel& model, const AnimatedNodeList& list)
{
    // Value-initialised entries already hold zero translation and the rotation (0, 0, 0, 1), so
    // the early return hands back a full-sized identity pose.
    std::vector<NodeTransform> rest(list.nodes.size());
    if (model.m_animationCount == 0 || model.m_animations[0].keyFrameCount == 0)
        return rest;
    for (std::size_t i = 0; i < list.nodes.size(); ++i)
        rest[i] = TransformAt(*list.nodes[i].tracks[0], 0);
    return rest;
}

std::vector<Rotation> ModelRotations(const AnimatedNodeList& list,
                                     const std::vector<NodeTransform>& local)
{
    std::vector<Rotation> model(list.nodes.size());
    // Pre-order puts every parent before its children.
    for (std::size_t i = 0; i < list.nodes.size(); ++i)
    {
        const int parent = list.nodes[i].parent;
        // The parent goes on the left, so a chain of root, A, B yields root * A * B; swapping the
        // operands would apply the turns in the wrong order.
        model[i] = parent < 0 ? local[i].rotation : Compose(model[parent], local[i].rotation);
    }
    return model;
}

namespace
{

bool Finite(const AbcTransform& t)
{
    const float values[] = {t.position.x, t.position.y, t.position.z, t.rotation.x,
                            t.rotation.y, t.rotation.z, t.rotation.w};
    for (const float v : values)
    {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

} // namespace

void CheckTracksFinite(const CAbcModel& model, const AnimatedNodeList& list,
                       const std::vector<std::uint32_t>& animations)
{
    for (const std::uint32_t a : animations)
    {
        const AbcAnimation& animation = model.m_animations[a];
        for (const AnimatedNode& entry : list.nodes)
        {
            // Tracks are picked by the animation's index in the file, not by its position in
            // `animations`; an index listed twice is merely scanned twice.
            const AbcNodeTrack& track = *entry.tracks[a];
            for (std::uint32_t k = 0; k < animation.keyFrameCount; ++k)
            {
                if (Finite(track.transforms[k]))
                    continue;
                throw CExportError(
                    "the node \"" + EscapedBytes(entry.name) + "\" in the animation \"" +
                    EscapedBytes(animation.name.text.GetString()) + "\" holds, at keyframe " +
                    std::to_string(k) + ", a position or rotation that is not a finite number");
            }
        }
    }
}
