// The pieces of the joints worked out before any host call: Euler angles, weights in hundredths,
// the timeline and the joints' names.
#include "abc/AbcPiecesRecords.h"
#include "convert/joints/JointPlanSteps.h"
#include "math/RigidTransform.h"

#include "convert/ShortNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace
{

constexpr double kPi = std::numbers::pi;

// Plain row-by-column product. On column vectors a * b turns by b first and then by a, so the
// order of arguments matters to every case below that nests two calls.
Rotation3 Product(const Rotation3& a, const Rotation3& b)
{
    Rotation3 out{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return out;
}

// The rotation of `angle` about one axis, written out rather than through the angles' formula.
Rotation3 About(int axis, double angle)
{
    // All three matrices are right-handed: a positive angle about z takes x towards y, one about x
    // takes y towards z, and one about y takes z towards x. That last one is why the minus sign of
    // the y matrix sits in the bottom row.
    const double c = std::cos(angle), s = std::sin(angle);
    if (axis == 0)
        return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
    if (axis == 1)
        return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
    return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

struct EulerCase
{
    const char* name;
    Rotation3 rotation;
};

} // namespace

// The matrices are compared, not the angles. With y at a quarter turn either way, only the sum or
// the difference of the x and z angles is fixed, so many triples give one rotation and any of them
// is a right answer.
TEST(EulerAngles, RebuildEveryRotationClosely)
{
    // Cos y is about 1e-7 here, so the matrix entries that tell the x and z angles apart almost
    // vanish without being exactly 0. The "z 10" case goes closer still, to 1e-8 radians short of
    // a quarter turn. The degrees in the case names are rounded from the radians in the calls.
    const double nearQuarter = kPi / 2 - 1e-7;
    const EulerCase cases[] = {
        {"identity", About(0, 0)},
        {"x 30", About(0, kPi / 6)},
        {"y 30", About(1, kPi / 6)},
        {"z 30", About(2, kPi / 6)},
        {"x -150", About(0, -5 * kPi / 6)},
        {"z 180", About(2, kPi)},
        {"y 90", About(1, kPi / 2)},
        {"y -90", About(1, -kPi / 2)},
        {"y just below 90", About(1, nearQuarter)},
        {"y just above -90", About(1, -nearQuarter)},
        {"y 90 after x 40", Product(About(1, kPi / 2), About(0, 0.7))},
        {"z 50 y -90 x 20", Product(Product(About(2, 0.9), About(1, -kPi / 2)), About(0, 0.35))},
        {"z 10 y 89.99 x -70",
         Product(Product(About(2, 0.17), About(1, nearQuarter + 0.9e-7)), About(0, -1.2))},
        {"x then y then z", Product(About(0, 0.3), Product(About(1, -1.1), About(2, 2.5)))},
    };
    for (const EulerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Rotation3 rebuilt = RotationOfEulerAngles(EulerAngles(c.rotation));
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(rebuilt[i][j], c.rotation[i][j], 1e-6) << i << "," << j;
    }
}

// Fixes the convention that the rebuilding test leaves open: the result holds x, y, z in that
// order, and the matrix is Rz * Ry * Rx, which turns about x first. Away from the quarter turn in
// y the angles can be compared directly.
TEST(EulerAngles, AreTheAnglesOfRzRyRx)
{
    const std::array<double, 3> angles = EulerAngles(About(0, 0.5));
    EXPECT_NEAR(angles[0], 0.5, 1e-12);
    EXPECT_NEAR(angles[1], 0, 1e-12);
    EXPECT_NEAR(angles[2], 0, 1e-12);
    const std::array<double, 3> composed =
        EulerAngles(Product(Product(About(2, 0.3), About(1, -0.2)), About(0, 0.1)));
    EXPECT_NEAR(composed[0], 0.1, 1e-12);
    EXPECT_NEAR(composed[1], -0.2, 1e-12);
    EXPECT_NEAR(composed[2], 0.3, 1e-12);
}

namespace
{

struct WeightCase
{
    const char* name;
    std::vector<std::pair<std::uint32_t, float>> biases; // node, bias
    // Slots run from the largest weight to the smallest. A free slot holds bone -1 and weight 0.
    std::array<int, 4> bones;
    std::array<int, 4> weights;
};

// Indexing does not grow the weights, so a case may not list more biases than the record has room
// for. The middle member of each weight keeps its default value, since only node and bias matter
// here.
AbcPiecesVertex VertexOf(const WeightCase& c)
{
    AbcPiecesVertex v;
    v.weightCount = static_cast<std::uint16_t>(c.biases.size());
    for (std::size_t i = 0; i < c.biases.size(); ++i)
        v.weights[i] = {c.biases[i].first, {}, c.biases[i].second};
    return v;
}

} // namespace

TEST(JointWeights, FourLargestInHundredthsSummingTo100)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The five-bias case keeps 0.3, 0.3, 0.2 and 0.1, which sum to 0.9 and scale to 33.3, 33.3,
    // 22.2 and 11.1. Their whole parts make 99, and the missing hundredth goes to the first of the
    // largest fractions, giving 34. Among equal biases the one named earlier wins, both for a slot
    // and for the leftover.
    const WeightCase cases[] = {
        {"one bias", {{3, 0.8f}}, {3, -1, -1, -1}, {100, 0, 0, 0}},
        {"two", {{1, 0.25f}, {2, 0.75f}}, {2, 1, -1, -1}, {75, 25, 0, 0}},
        {"three thirds: the leftover to the first",
         {{4, 1}, {5, 1}, {6, 1}},
         {4, 5, 6, -1},
         {34, 33, 33, 0}},
        {"four", {{0, 0.4f}, {1, 0.3f}, {2, 0.2f}, {3, 0.1f}}, {0, 1, 2, 3}, {40, 30, 20, 10}},
        {"five: the smallest dropped, the rest scaled",
         {{0, 0.3f}, {1, 0.3f}, {2, 0.2f}, {3, 0.1f}, {4, 0.1f}},
         {0, 1, 2, 3},
         {34, 33, 22, 11}},
        {"six equal: the first four named",
         {{9, 1}, {8, 1}, {7, 1}, {6, 1}, {5, 1}, {4, 1}},
         {9, 8, 7, 6},
         {25, 25, 25, 25}},
        {"a node named twice adds up",
         {{1, 0.3f}, {2, 0.4f}, {1, 0.3f}},
         {1, 2, -1, -1},
         {60, 40, 0, 0}},
        {"negative and non-finite count as none",
         {{1, -0.5f}, {2, nan}, {3, inf}, {4, 0.5f}, {5, 0.5f}},
         {4, 5, -1, -1},
         {50, 50, 0, 0}},
        {"no positive bias: the first node alone",
         {{7, 0}, {8, -1}},
         {7, -1, -1, -1},
         {100, 0, 0, 0}},
        {"a share that rounds to 0 is dropped",
         {{1, 0.996f}, {2, 0.004f}},
         {1, -1, -1, -1},
         {100, 0, 0, 0}},
        {"largest remainders take the leftover",
         {{1, 0.336f}, {2, 0.332f}, {3, 0.332f}},
         {1, 2, 3, -1},
         {34, 33, 33, 0}},
    };
    for (const WeightCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const VertexBones bones = HundredthWeights(VertexOf(c));
        EXPECT_EQ(bones.bones, c.bones);
        EXPECT_EQ(bones.weights, c.weights);
    }
}

TEST(JointTimeline, AnimationsOneAfterAnotherAtThirtyFramesASecond)
{
    // A key stands at its animation's first frame plus milliseconds * 30 / 1000. The first
    // animation starts at frame 1 and each next one on the whole frame after the last: walk ends
    // at 31, so wave takes 32 and run starts at 33.
    const Timeline timeline = PlaceOnTimeline({
        {"walk", {0, 50, 1000}},
        {"wave", {0}},
        {"run", {0, 16, 33}},
    });
    ASSERT_EQ(timeline.keyFrames.size(), 3u);
    // Fractional frames stand as they are: 50 ms is frame 1 + 1.5.
    EXPECT_EQ(timeline.keyFrames[0], (std::vector<double>{1, 2.5, 31}));
    EXPECT_EQ(timeline.keyFrames[1], (std::vector<double>{32}));
    EXPECT_EQ(timeline.keyFrames[2][0], 33);
    EXPECT_NEAR(timeline.keyFrames[2][1], 33.48, 1e-9);
    EXPECT_NEAR(timeline.keyFrames[2][2], 33.99, 1e-9);
    // The last key stands at 33.99, so the end of the timeline is rounded up to the next whole
    // frame.
    EXPECT_EQ(timeline.totalFrames, 34);
    EXPECT_EQ(timeline.comment, "Animations at 30 frames a second:\r\n"
                                "1-31 walk\r\n"
                                "32-32 wave\r\n"
                                "33-34 run\r\n");
    EXPECT_TRUE(timeline.warnings.empty());
}

TEST(JointTimeline, KeyTimesThatDoNotIncreaseAreMadeToWithAWarning)
{
    // Each time must exceed the one before it: 100, 100, 50, 200 becomes 100, 101, 102, 200. The
    // first key stays at 100 ms instead of moving to the start, and the last needs no change. Two
    // keys move, yet the animation gets a single warning.
    const Timeline timeline = PlaceOnTimeline({{"back", {100, 100, 50, 200}}, {"fine", {0, 10}}});
    // 100 ms after the start is frame 4; the repeats move 1 ms on each.
    EXPECT_EQ(timeline.keyFrames[0][0], 4);
    EXPECT_NEAR(timeline.keyFrames[0][1], 4.03, 1e-9);
    EXPECT_NEAR(timeline.keyFrames[0][2], 4.06, 1e-9);
    EXPECT_EQ(timeline.keyFrames[0][3], 7);
    // "back" ends at frame 7, so "fine" starts at 8.
    EXPECT_EQ(timeline.spans[1].first, 8);
    ASSERT_EQ(timeline.warnings.size(), 1u);
    EXPECT_EQ(timeline.warnings[0].kind, WarningKind::KeyTimesAdjusted);
    EXPECT_EQ(timeline.warnings[0].subject, "back");
}

TEST(JointTimeline, WithoutAnimationsOnlyTheFirstLine)
{
    const Timeline timeline = PlaceOnTimeline({});
    EXPECT_EQ(timeline.totalFrames, 0);
    EXPECT_EQ(timeline.comment, "Animations at 30 frames a second:\r\n");
}

TEST(ShortNames, CutTo31BytesAndMadeUnique)
{
    const std::string long40(40, 'a');
    std::vector<std::string> names = {"root", long40, long40 + "b", "root",
                                      "",     "",     "root~2",     std::string(31, 'a')};
    // The count covers names that changed for any reason, here all but the first "root". The last
    // one already fits in 31 bytes but changes too, because the cut form of the second name has
    // taken it.
    EXPECT_EQ(MakeShortUniqueNames(names), 7u);
    EXPECT_EQ(names[0], "root");
    EXPECT_EQ(names[1], std::string(31, 'a'));
    // A suffix counts towards the 31 bytes, so 29 letters stay in front of "~2".
    EXPECT_EQ(names[2], std::string(29, 'a') + "~2");
    EXPECT_EQ(names[3], "root~2");
    // An empty name is numbered from 1, while repeats start at 2 because the first holder keeps
    // the plain name.
    EXPECT_EQ(names[4], "~1");
    EXPECT_EQ(names[5], "~2");
    // Earlier names win: the second "root" has already become "root~2", so the name that was
    // spelled that way from the start has to give way.
    EXPECT_EQ(names[6], "root~2~2");
    EXPECT_EQ(names[7], std::string(29, 'a') + "~3");
    for (const std::string& name : names)
        EXPECT_LE(name.size(), 31u);
}
