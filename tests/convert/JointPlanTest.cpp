// What the joint plans make of whole files: the limits, the order of the animations asked for, the
// motions joints cannot carry, and the transforms they cannot use.
#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "convert/joints/JointBuilder.h"
#include "tests/fixtures/AbcFixture.h"
#include "tests/fixtures/PiecesFixture.h"
#include "tests/support/LoadHelpers.h"
#include "tests/support/PiecesLoadHelpers.h"

#include <gtest/gtest.h>

#include <limits>

using namespace fixture;

namespace
{

// A line of nodes, each the only child of the one before, with the root included in the count. The
// children are named node1, node2 and so on, so the node at list index i is "node" + i.
Model Chain(std::size_t nodes)
{
    Model m;
    Node* last = &m.root;
    for (std::size_t i = 1; i < nodes; ++i)
    {
        // The pointer stays valid because each step assigns only the children of the newest node,
        // never the list that holds that node.
        last->children = {{"node" + std::to_string(i), 0, {}, {}, {}, {}, 0}};
        last = &last->children[0];
    }
    // The animations come after the tree is finished, as they are made from its nodes. "a" has one
    // keyframe and "b" has two.
    m.animations = {StillAnimation(m.root, 1, "a"), StillAnimation(m.root, 2, "b")};
    return m;
}

// Runs a fixture through the real loader and plans its joints. The numbers are indices into the
// file's animations, in the order they are to stand on the timeline. The loaded model is gone on
// return, so the plan must own all that the tests read from it.
JointPlan PlanOf(const Model& m, const std::vector<std::size_t>& animations)
{
    CAbcModel model;
    LoadBytes(model, m.Build(), "plan6.abc");
    return PlanGeometryJoints(model, animations);
}

} // namespace

TEST(JointPlan, UpTo128NodesHaveJointsAndMoreHaveNone)
{
    const JointPlan fits = PlanOf(Chain(128), {0});
    EXPECT_TRUE(fits.joints);
    EXPECT_EQ(fits.list.size(), 128u);
    EXPECT_EQ(fits.list[127].parent, "node126");

    // One node too many gives up all the joints rather than cutting the list at 128, and the
    // warning counts every node of the model.
    const JointPlan over = PlanOf(Chain(129), {0});
    EXPECT_FALSE(over.joints);
    ASSERT_EQ(over.warnings.size(), 1u);
    EXPECT_EQ(over.warnings[0].kind, WarningKind::TooManyJoints);
    EXPECT_EQ(over.warnings[0].count, 129u);
}

TEST(JointPlan, AnimationsStandInTheOrderAsked)
{
    // "b" comes first and its two keys take frames 1 and 4; "a" follows with its single key on
    // frame 5. Each joint therefore holds three keys, in timeline order and not in file order.
    const JointPlan plan = PlanOf(Chain(2), {1, 0});
    ASSERT_TRUE(plan.joints);
    EXPECT_EQ(plan.comment, "Animations at 30 frames a second:\r\n1-4 b\r\n5-5 a\r\n");
    EXPECT_EQ(plan.totalFrames, 5);
    ASSERT_EQ(plan.list[1].keys.size(), 3u);
    EXPECT_EQ(plan.list[1].keys[0].frame, 1);
    EXPECT_EQ(plan.list[1].keys[1].frame, 4);
    EXPECT_EQ(plan.list[1].keys[2].frame, 5);
}

// With no keyframe to take a rest from, the joints still exist but stand at zero. The comparison
// treats -0 and 0 as equal, so a negated zero passes too.
TEST(JointPlan, WithoutAnimationsEveryJointRestsAtTheIdentityWithoutKeys)
{
    Model m = Chain(2);
    m.root.children[0].name = "arm";
    m.animations.clear();
    const JointPlan plan = PlanOf(m, {});
    ASSERT_TRUE(plan.joints);
    for (const PlannedJoint& joint : plan.list)
    {
        EXPECT_EQ(joint.position, (std::array<float, 3>{0, 0, 0}));
        EXPECT_EQ(joint.rotation, (std::array<float, 3>{0, 0, 0}));
        EXPECT_TRUE(joint.keys.empty());
    }
    EXPECT_EQ(plan.totalFrames, 0);
}

TEST(JointPlan, VertexScaleAndFramesAreNamedOnceAndInTheComment)
{
    Model m = Chain(3);
    m.animations = {StillAnimation(m.root, 1, "a")};
    // Only node1 gets a scale, so it alone may be named, once in the warnings and once in the
    // comment.
    m.animations[0].tracks[1].scale = {2, 1, 1};
    const JointPlan plan = PlanOf(m, {0});
    ASSERT_TRUE(plan.joints);
    ASSERT_EQ(plan.warnings.size(), 1u);
    EXPECT_EQ(plan.warnings[0].kind, WarningKind::JointMotionLeftOut);
    EXPECT_EQ(plan.warnings[0].subject, "node1");
    EXPECT_EQ(plan.warnings[0].count, 1u);
    EXPECT_NE(plan.comment.find("vertex frames, vertex scale or offset): node1\r\n"),
              std::string::npos);
}

TEST(JointPlan, LongAndRepeatedNamesGiveOneWarning)
{
    Model m = Chain(3);
    // Root and child share one 40-letter name. Cutting changes both and leaves them equal, so the
    // child needs a suffix as well: two names changed, one warning.
    m.root.name = std::string(40, 'n');
    m.root.children[0].name = std::string(40, 'n');
    const JointPlan plan = PlanOf(m, {0});
    ASSERT_EQ(plan.warnings.size(), 1u);
    EXPECT_EQ(plan.warnings[0].kind, WarningKind::JointNamesChanged);
    EXPECT_EQ(plan.warnings[0].count, 2u);
    // A parent is referred to by name, so it must be the shortened name, or the child would point
    // at a joint that does not exist.
    EXPECT_EQ(plan.list[1].parent, plan.list[0].name);
    EXPECT_NE(plan.list[1].name, plan.list[0].name);
}

// Every value of these files is finite, but a rest or key worked out from them is not a float.
TEST(JointPlan, RestsAndKeysPastTheFloatRangeLeaveTheJointsOutNamingTheNode)
{
    // Two tracks of one key each, for the root and its child. Both models below share it.
    const pieces::Animation walk{{}, "walk", 0xFFFFFFFF, 200, {{0, ""}}, {{{}}, {{}}}};
    // The rest of "distant", inverse(root bind) * its bind, stands 1e40 along x.
    pieces::Model distant = pieces::OneTriangle();
    // The diagonal scales by 0.01, so the inverse scales by 100 and 1e38 becomes 1e40, past the
    // float limit of about 3.4e38.
    for (const int d : {0, 5, 10})
        distant.root.bind[d] = 0.01f;
    distant.root.children = {{"distant", 1, 0, pieces::Translation({1e38f, 0, 0}), {}}};
    distant.childModels = {pieces::SelfEntry(distant.root)};
    distant.animations = {walk};
    // "keyed" rests at -3e38 along x and its one key stands at 3e38: 6e38 from its rest.
    pieces::Model keyed = pieces::OneTriangle();
    keyed.root.children = {{"keyed", 1, 0, pieces::Translation({-3e38f, 0, 0}), {}}};
    keyed.childModels = {pieces::SelfEntry(keyed.root)};
    keyed.animations = {walk};
    keyed.animations[0].tracks[1][0].position = {3e38f, 0, 0};
    for (const auto& [model, node] : {std::pair{distant, "distant"}, std::pair{keyed, "keyed"}})
    {
        CAbcPiecesModel loaded;
        LoadPiecesBytes(loaded, model.Build(), "overflow.abc");
        const JointPlan plan = PlanPiecesJoints(loaded, 0, {0});
        EXPECT_FALSE(plan.joints) << node;
        ASSERT_EQ(plan.warnings.size(), 1u) << node;
        EXPECT_EQ(plan.warnings[0].kind, WarningKind::UnusableJointTransform);
        EXPECT_EQ(plan.warnings[0].subject, node);
    }
}

TEST(JointPlan, UnusableTransformsLeaveTheJointsOutNamingTheNode)
{
    pieces::Model m = pieces::OneTriangle();
    m.root.children = {{"flat", 1, 0, pieces::Matrix{}, {}}};
    m.childModels = {pieces::SelfEntry(m.root)};
    CAbcPiecesModel flat;
    LoadPiecesBytes(flat, m.Build(), "flat.abc");
    // No animation is asked for, so the child's bind matrix alone has to rule the joints out.
    const JointPlan unusable = PlanPiecesJoints(flat, 0, {});
    EXPECT_FALSE(unusable.joints);
    ASSERT_EQ(unusable.warnings.size(), 1u);
    EXPECT_EQ(unusable.warnings[0].kind, WarningKind::UnusableJointTransform);
    EXPECT_EQ(unusable.warnings[0].subject, "flat");

    Model v6 = Chain(2);
    // The bad value sits in the second keyframe of the second animation. The rest comes from
    // keyframe 0 and is finite, so the later keys have to be checked too.
    v6.animations[1].tracks[1].transforms[1].position.x = std::numeric_limits<float>::infinity();
    const JointPlan infinite = PlanOf(v6, {1});
    EXPECT_FALSE(infinite.joints);
    ASSERT_EQ(infinite.warnings.size(), 1u);
    EXPECT_EQ(infinite.warnings[0].subject, "node1");
}
