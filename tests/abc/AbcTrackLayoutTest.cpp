// Files whose vertex-animated nodes carry compressed vertex frames in their tracks load with every
// track in its place; files in the plain layout load as before.
#include "tests/support/LoadHelpers.h"

#include <gtest/gtest.h>

#include <limits>

using namespace fixture;

namespace
{

using Layout = CAbcModel::TrackLayout;

// root(0) { rigid(1), face(2, three words), hand(3) }, each node turned and moved differently, so
// a slipped track would misplace every vertex after the face.
Model FaceModel(bool withFrames, bool interleaved = false)
{
    // The tracks run in depth-first order: root 0, rigid 1, face 2, hand 3. The hand comes after
    // the face on purpose, because its values can only be right if the face's track was read to
    // its exact end.
    Model m;
    m.root = {"root", 0, {}, {}, {}, {}, 0};
    m.root.children = {{"rigid", 1, {}, {}, {}, {}, 0},
                       {"face", 2, {0, 1, 2}, {}, {}, {}, 0},
                       {"hand", 3, {}, {}, {}, {}, 0}};
    m.root.words = {}; // the root is rigid too
    // Two vertices per node give eight in all: 0 and 1 on the root, 2 and 3 on rigid, 4 and 5 on
    // the face, 6 and 7 on the hand.
    for (std::uint8_t node = 0; node < 4; ++node)
        for (int i = 0; i < 2; ++i)
            m.vertices.push_back({{static_cast<float>(i), 1, 0}, {}, node});
    for (int a = 0; a < 2; ++a)
    {
        // The two animations differ in length, 2 keyframes for "talk" and 3 for "blink", so a
        // frame count taken from the wrong animation cannot pass.
        Animation anim = StillAnimation(m.root, 2 + a, a == 0 ? "talk" : "blink");
        for (std::size_t t = 0; t < anim.tracks.size(); ++t)
        {
            // The position names its own track and animation as (t, a, 0), so a transform read
            // from the wrong place is recognisable. The rotation is a true unit quaternion, since
            // 0.36 + 0.64 = 1.
            for (Transform& x : anim.tracks[t].transforms)
                x = {{static_cast<float>(t), static_cast<float>(a), 0}, {0, 0, 0.6f, 0.8f}};
            anim.tracks[t].scale = {1, 1, 1};
        }
        if (withFrames)
        {
            // Each word takes three bytes per keyframe, so the face's track gets 3 * 3 * 2 = 18
            // bytes in "talk" and 27 in "blink". The byte values count up from 10 * a, which makes
            // both the order and the animation checkable.
            const std::size_t words = 3, keys = anim.keyFrames.size();
            for (std::size_t i = 0; i < 3 * words * keys; ++i)
                anim.tracks[2].frames.push_back(static_cast<std::uint8_t>(i + 10 * a));
            anim.tracks[2].interleaved = interleaved;
        }
        m.animations.push_back(anim);
    }
    // One entry per animation. These make up the section that follows the animations, and tests
    // clear withAnimDims to leave it out.
    m.animDims = {{1, 1, 1}, {2, 2, 2}};
    return m;
}

std::vector<Vec3> Positions(const CAbcModel& model)
{
    std::vector<Vec3> out;
    for (const AbcVertex& v : model.m_vertices)
        out.push_back(v.position);
    return out;
}

// The face names vertices 0 to 2, which its frames place; the others bake as without frames.
void ExpectSamePositions(const std::vector<Vec3>& a, const std::vector<Vec3>& b)
{
    // A failed ASSERT returns from this helper only, which keeps the loop from indexing b past its
    // end; the calling test goes on.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 3; i < a.size(); ++i)
    {
        // Exact comparison is right here: both models bake the same transforms with the same
        // arithmetic, so any difference means a track was read from another place.
        EXPECT_EQ(a[i].x, b[i].x) << "vertex " << i;
        EXPECT_EQ(a[i].y, b[i].y) << "vertex " << i;
        EXPECT_EQ(a[i].z, b[i].z) << "vertex " << i;
    }
}

TEST(TrackLayout, FramesAreFoundBeforeAnotherSection)
{
    CAbcModel plain, framed;
    LoadBytes(plain, FaceModel(false).Build(), "plain.abc");
    LoadBytes(framed, FaceModel(true).Build(), "framed.abc");
    EXPECT_EQ(plain.m_trackLayout, Layout::Plain);
    ASSERT_EQ(framed.m_trackLayout, Layout::VertexFrames);
    ExpectSamePositions(Positions(framed), Positions(plain));
    ASSERT_EQ(framed.m_animDims.size(), 2u);
    EXPECT_EQ(framed.m_animDims[1].x, 2);

    // The frames are kept with their track, keyframe by keyframe.
    const AbcNodeTrack& face = framed.m_animations[1].rootTrack.children[1];
    // "blink" has 3 words and 3 keyframes, hence 9 frames of 27 bytes counting up from 10. The
    // first x is therefore 10 and the last z is 10 + 26 = 36.
    ASSERT_EQ(face.frames.size(), 3u * 3u);
    EXPECT_EQ(face.frames[0].x, 10);
    EXPECT_EQ(face.frames[8].z, 36);
    EXPECT_TRUE(framed.m_animations[1].rootTrack.children[2].frames.empty());
    // The hand's track is number 3, and so is its x. Any slip over the face's frames would show
    // here.
    EXPECT_EQ(framed.m_rootNode.children[2].track->transforms[0].position.x, 3);
}

struct OrderCase
{
    const char* name;
    // How the fixture writes the bytes, while expected is what the loader must conclude from them.
    // The two disagree where the rotations cannot settle the order.
    bool interleaved;
    Quat laterRotation; // of the face's keyframes 1 and up
    std::size_t keyFrames;
    Layout expected;
};

// Every ordered comparison with NaN is false, so a check phrased as "too far from one" would
// accept such a rotation. The case that uses it demands the opposite.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

const OrderCase kOrders[] = {
    {"AfterTheTransforms", false, {0, 0, 0.6f, 0.8f}, 2, Layout::VertexFrames},
    {"Interleaved", true, {0, 0, 0.6f, 0.8f}, 2, Layout::InterleavedFrames},
    {"InterleavedNearlyUnit", true, {0, 0, 0, 1.004f}, 2, Layout::InterleavedFrames},
    // Neither order's rotations are all unit, so today's order stands.
    {"UndecidableStaysAfterTheTransforms", true, {0, 0, 0, 1.1f}, 2, Layout::VertexFrames},
    {"NotANumberIsNotUnit", true, {0, 0, kNaN, 1}, 2, Layout::VertexFrames},
    // With one keyframe both orders are the same bytes.
    {"OneKeyFrame", true, {0, 0, 0.6f, 0.8f}, 1, Layout::VertexFrames},
};

class FrameOrderTest : public testing::TestWithParam<OrderCase>
{
};

// Either order keeps frame k as the k-th run of the node's words, beside transform k.
TEST_P(FrameOrderTest, IsToldByTheRotations)
{
    // Both orders take the same number of bytes, so the length of the section cannot tell them
    // apart and only the rotations can.
    const OrderCase& c = GetParam();
    Model m;
    m.root = {"root", 0, {}, {}, {}, {}, 0};
    m.root.children = {{"face", 1, {0, 1}, {}, {}, {}, 0}, {"hand", 2, {}, {}, {}, {}, 0}};
    m.vertices = {{{0, 0, 0}, {}, 1}, {{0, 0, 0}, {}, 1}};
    for (int a = 0; a < 2; ++a)
    {
        Animation anim = StillAnimation(m.root, c.keyFrames, a == 0 ? "talk" : "blink");
        Track& face = anim.tracks[1];
        // Keyframe k moves to x = k, and only keyframes from 1 up take the case's rotation.
        for (std::size_t k = 0; k < face.transforms.size(); ++k)
            face.transforms[k] = {{static_cast<float>(k), 0, 0}, k == 0 ? Quat{} : c.laterRotation};
        // Two words of three bytes each make 6 bytes per keyframe, counting up from 40. With 2
        // keyframes they run from 40 to 51, and keyframe 1 starts at 46.
        for (std::size_t i = 0; i < 2 * 3 * face.transforms.size(); ++i)
            face.frames.push_back(static_cast<std::uint8_t>(40 + i));
        face.interleaved = c.interleaved;
        // A marker in the track after the face, checked at the end for every case.
        anim.tracks[2].transforms[0].position = {7, 0, 0};
        m.animations.push_back(anim);
    }
    CAbcModel model;
    LoadBytes(model, m.Build(), "order.abc");
    EXPECT_EQ(model.m_trackLayout, c.expected);
    // The face's values are compared only where the order read is the order written. In the
    // undecidable cases interleaved bytes are read in the other order, so the face's transforms
    // and frames are mixed up by design.
    if (c.expected == Layout::InterleavedFrames || !c.interleaved)
    {
        const AbcNodeTrack& face = model.m_animations[1].rootTrack.children[0];
        ASSERT_EQ(face.frames.size(), 2 * face.transforms.size());
        EXPECT_EQ(face.transforms.back().position.x, static_cast<float>(c.keyFrames - 1));
        EXPECT_EQ(face.frames.back().z, static_cast<int>(40 + 6 * c.keyFrames - 1));
        if (c.keyFrames > 1)
        {
            EXPECT_EQ(face.frames[2].x, 46);
        }
    }
    // This holds even when the order was not recognised, because either reading consumes the same
    // bytes before it reaches the hand.
    EXPECT_EQ(model.m_animations[1].rootTrack.children[1].transforms[0].position.x, 7);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Orders, FrameOrderTest, testing::ValuesIn(kOrders),
                         [](const testing::TestParamInfo<OrderCase>& info)
                         { return info.param.name; });

TEST(TrackLayout, FramesAreFoundInTheLastSection)
{
    Model m = FaceModel(true);
    // Without the dimensions no section follows the animations, so the loader has to judge the
    // layout by the end of the file.
    m.withAnimDims = false;
    CAbcModel framed, plain;
    LoadBytes(framed, m.Build(), "last.abc");
    m = FaceModel(false);
    m.withAnimDims = false;
    LoadBytes(plain, m.Build(), "lastplain.abc");
    EXPECT_EQ(framed.m_trackLayout, Layout::VertexFrames);
    ExpectSamePositions(Positions(framed), Positions(plain));
}

TEST(TrackLayout, PlainLayoutStandsWhenItEndsWhereTheChainSays)
{
    // The face names words here but carries no frames, so words alone must not make the loader
    // expect frames.
    CAbcModel model;
    LoadBytes(model, FaceModel(false).Build(), "words.abc");
    EXPECT_EQ(model.m_trackLayout, Layout::Plain);
    EXPECT_TRUE(model.m_animations[0].rootTrack.children[1].frames.empty());
    EXPECT_EQ(model.m_rootNode.children[2].track->transforms[0].position.x, 3);
}

TEST(TrackLayout, PlainLayoutStandsWithAGapAfterTheBody)
{
    std::vector<Section> sections = FaceModel(false).Sections();
    // Seven bytes are far fewer than the 45 that frames for the face would take over five
    // keyframes, so the gap must not be taken for them.
    sections[3].gapAfter = 7; // Animation
    CAbcModel model;
    LoadBytes(model, Chain(sections), "gap.abc");
    EXPECT_EQ(model.m_trackLayout, Layout::Plain);
    EXPECT_EQ(model.m_animDims.size(), 2u);
}

TEST(TrackLayout, FileThatFitsNeitherLayoutIsRefused)
{
    Model m = FaceModel(true);
    m.withAnimDims = false;
    Bytes bytes = m.Build();
    bytes.resize(bytes.size() - 2); // too short for the frames, and misread without them
    CAbcModel model;
    EXPECT_THROW(LoadBytes(model, bytes, "neither.abc"), CAbcFileError);
    // A refused load must leave no half-read animations behind, and no layout guessed along the
    // way.
    EXPECT_EQ(model.m_animationCount, 0u);
    EXPECT_EQ(model.m_trackLayout, Layout::Plain);
}

} // namespace
