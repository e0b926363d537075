// A file many times the file layer's buffer, with fields at odd offsets, so that many of them
// straddle a refill: every value still arrives in its own field.
#include "tests/support/LoadHelpers.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace
{

// Every float of every transform differs from every other, so a byte out of place shows.
float Value(std::size_t track, std::size_t key, int field)
{
    return static_cast<float>(track * 100000 + key * 10 + static_cast<std::size_t>(field)) + 0.25f;
}

TEST(LargeFile, EveryTransformArrivesInItsOwnField)
{
    Model file;
    file.root.name = "odd"; // an odd length puts the following fields off any 4-byte boundary
    file.root.children = {{"a", 1, {}, {}, {}, {}, 0}, {"b", 2, {}, {}, {}, {}, 0}};
    Animation animation = StillAnimation(file.root, 2000);
    for (std::size_t t = 0; t < animation.tracks.size(); ++t)
        for (std::size_t k = 0; k < 2000; ++k)
            animation.tracks[t].transforms[k] = {
                {Value(t, k, 0), Value(t, k, 1), Value(t, k, 2)},
                {Value(t, k, 3), Value(t, k, 4), Value(t, k, 5), Value(t, k, 6)}};
    file.animations = {animation};
    const Bytes bytes = file.Build();
    ASSERT_GT(bytes.size(), 3u * 64 * 1024);

    CAbcModel model;
    LoadBytes(model, bytes, "large.abc");
    const AbcNodeTrack& root = model.m_animations[0].rootTrack;
    const AbcNodeTrack* tracks[] = {&root, &root.children[0], &root.children[1]};
    for (std::size_t t = 0; t < 3; ++t)
    {
        ASSERT_EQ(tracks[t]->transforms.size(), 2000u);
        for (std::size_t k = 0; k < 2000; ++k)
        {
            const AbcTransform& x = tracks[t]->transforms[k];
            const float read[] = {x.position.x, x.position.y, x.position.z, x.rotation.x,
                                  x.rotation.y, x.rotation.z, x.rotation.w};
            for (int field = 0; field < 7; ++field)
                ASSERT_EQ(read[field], Value(t, k, field)) << "track " << t << ", key " << k;
        }
    }
}

} // namespace
