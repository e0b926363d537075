// What the comment's carried block holds, applied to the export: the block's items are given as
// a struct built here, through the options' reader, as the reader of the block's text will give
// them.
#include "export/RunExport.h"
#include "modellib/HostModel.h"
#include "modellib/LinkedReadFunctions.h"
#include "tests/export/HostModelBuilder.h"

#include <gtest/gtest.h>

namespace
{

const std::string kLongName = "a node name longer than the modeller keeps";
// The first 31 of the name's 42 characters, "a node name longer than the mod". The joint carries
// this while the block carries the full name, so the export has to match one to the other.
const std::string kCut = kLongName.substr(0, 31);

std::string Text(const AbcString& s)
{
    return std::string(s.text.Bytes());
}

// Two joints, "root" and the cut long name, two meshes, and a timeline of one own animation and
// one of a child model, then the block.
host::Model Imported()
{
    host::Model m;
    m.materials = {"Texture", "Texture 2"};
    m.meshes.push_back(
        host::Triangle3("torso", {host::Vertex{{0, 0, 0}, {}, 0}, host::Vertex{{1, 0, 0}, {}, 1},
                                  host::Vertex{{0, 1, 0}, {}, 1}}));
    m.meshes[0].material = 1;
    // A copy of the torso, so the two meshes differ in name and material alone.
    m.meshes.push_back(m.meshes[0]);
    m.meshes[1].name = "head";
    // A mesh without a material; its piece is expected to get texture index 0.
    m.meshes[1].material = -1;
    // The keys at frames 1 and 2 fall in Idle's span, so Idle gets two keys, 0 and 33 ms at 30
    // frames a second.
    m.joints = {{"root", "", {0, 0, 0}, {0, 0, 0}, {{1, {}}, {2, {0, 1, 0}}}, {}},
                {kCut, "root", {0, 2, 0}, {0, 0, 0}, {}, {}}};
    m.totalFrames = 5;
    // The reader is to be given just what follows the heading line, from "(abc-model" to the last
    // line end.
    m.comment = "Animations at 30 frames a second:\r\n1-2 Idle\r\n3-5 ChildWalk\r\n\r\n"
                "LithTech ABC model:\r\n(abc-model ... )\r\n";
    return m;
}

// The lists that run by node (nodeNames, weight set values, child relations, bindMatrices) share
// one order: the long name, root, gone_node. A change to one has to be made in all of them. The
// entries for gone_node and the piece "legs" match nothing in the host model and must be left out
// with warnings.
CarriedModel Carried()
{
    CarriedModel c;
    c.version = 11;
    c.modelId = 60;
    // The first timeline line is the model's own; the second, ChildWalk, is the child's and must
    // not become an animation.
    c.ownAnimations = 1;
    // The import's order differs from the joints' here: the items follow the names.
    c.nodeNames = {kLongName, "root", "gone_node"};
    c.nodeFlags = {{"root", 1}, {kLongName, 2}};
    // The command names a node that is gone: it is kept word for word, with a warning.
    c.command = "ShadowEnable;NormalRef gone_node 3";
    c.radius = 42;
    c.sockets = {{"root", "Hat", {0, 0, 0, 1}, {1, 2, 3}}, {"gone_node", "Lost", {}, {}}};
    // By the names above, 0.5 is the long name's, 1 the root's and 0.25 the gone node's. In joint
    // order the export must hold 1, 0.5.
    c.weightSets = {{"Upper", {0.5f, 1, 0.25f}}};
    // Frame 2 is one frame after Idle's start, 1000 / 30 = 33 ms cut to a whole number, so the
    // string belongs to Idle's second key.
    c.frameStrings = {{"Idle", 33, "FOOTSTEP_KEY 1"}};
    c.childModels = {{"/base.abc", 44}};
    // Again in nodeNames order: (0, 5, 0) is the root's and must come out first, (1, 0, 0) the
    // long name's and second.
    c.childRelations = {{"/base.abc", {{{1, 0, 0}, {0, 0, 0, 1}}, {{0, 5, 0}, {0, 0, 0, 1}}, {}}}};
    c.animBindings = {{"Idle", {10, 20, 30}, {1, 1, 1}, 150}};
    c.childAnimBindings = {{{"ChildWalk", {1, 2, 3}, {0, 0, 0}, std::nullopt}}};
    // The root's bind as stored, a hair from the identity the joints give; the long name's far
    // from what its joint gives, so it is not taken.
    CarriedMatrix near{1, 0, 0, 2e-5f, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    CarriedMatrix far{1, 0, 0, 0, 0, 1, 0, 2.5f, 0, 0, 1, 0, 0, 0, 0, 1};
    // The far matrix stands first because the long name does. Its y of 2.5 is half a unit off the
    // joint's 2.
    c.bindMatrices = {far, near, near};
    c.materials = {{"Texture 2", 3}};
    // "legs" has no mesh, and the mesh "head" has no entry here, so both directions of a mismatch
    // are tried.
    c.pieces = {{"torso", 7, 0.5f, 2}, {"legs", 5, 1, 1}};
    c.lodsLeftOut = 4;
    return c;
}

// The host model ends with this function, so the tests read the outcome after the model it came
// from is gone. The function table has to live until RunExport returns, as it is passed by
// address.
ExportOutcome Export(const host::Model& built, ReadCarriedModel reader)
{
    HostModelPtr model = MakeHostModel();
    built.Build(model.get());
    const msReadFunctions readers = LinkedReadFunctions();
    return RunExport(model.get(), {&readers, std::move(reader)});
}

// Looks for a warning equal to w at any place, so the tests don't depend on the order of warnings.
bool Has(const Warnings& warnings, const Warning& w)
{
    return std::find(warnings.begin(), warnings.end(), w) != warnings.end();
}

} // namespace

TEST(ExportCarried, ItemsFollowTheirNodesMeshesAndAnimations)
{
    std::string seen;
    const ExportOutcome outcome = Export(Imported(),
                                         [&](std::string_view text)
                                         {
                                             seen = std::string(text);
                                             return std::optional<CarriedModel>(Carried());
                                         });
    ASSERT_TRUE(outcome.Exported()) << outcome.problem;
    EXPECT_EQ(seen, "(abc-model ... )\r\n");
    const CAbcPiecesModel& model = *outcome.model;

    EXPECT_EQ(model.m_header.version, 11u);
    EXPECT_EQ(model.m_header.radius, 42.0f);
    EXPECT_EQ(Text(model.m_header.command), "ShadowEnable;NormalRef gone_node 3");
    ASSERT_EQ(model.m_nodes.size(), 2u);
    EXPECT_EQ(Text(model.m_nodes[1].name), kLongName);
    EXPECT_EQ(model.m_nodes[0].flags, 1);
    EXPECT_EQ(model.m_nodes[1].flags, 2);
    // Compared exactly: the joint alone would give 0 here, so 2e-5 shows that the stored matrix
    // was taken.
    EXPECT_EQ(model.m_nodes[0].bind[3], 2e-5f);
    // The joint's own 2, not the 2.5 of the stored matrix.
    EXPECT_EQ(model.m_nodes[1].bind[7], 2.0f);

    EXPECT_EQ(model.m_pieces[0].textureIndex, 3);
    EXPECT_EQ(model.m_pieces[0].specularPower, 7.0f);
    EXPECT_EQ(model.m_pieces[0].specularScale, 0.5f);
    EXPECT_EQ(model.m_pieces[0].lodWeight, 2.0f);
    EXPECT_EQ(model.m_pieces[1].textureIndex, 0);
    // "head" is not in the block, so it has the default power of 5.
    EXPECT_EQ(model.m_pieces[1].specularPower, 5.0f);

    ASSERT_EQ(model.m_sockets.size(), 1u);
    EXPECT_EQ(Text(model.m_sockets[0].name), "Hat");
    EXPECT_EQ(model.m_sockets[0].node, 0u);
    EXPECT_EQ(model.m_sockets[0].position.z, 3.0f);
    ASSERT_EQ(model.m_weightSets.size(), 1u);
    ASSERT_EQ(model.m_weightSets[0].values.size(), 2u);
    EXPECT_EQ(model.m_weightSets[0].values[0], 1.0f);
    EXPECT_EQ(model.m_weightSets[0].values[1], 0.5f);

    // Only the model's own animation; the child's line bounds its span.
    ASSERT_EQ(model.m_animations.size(), 1u);
    const AbcPiecesAnimation& idle = model.m_animations[0];
    EXPECT_EQ(Text(idle.name), "Idle");
    ASSERT_EQ(idle.keys.size(), 2u);
    EXPECT_EQ(idle.keys[1].timeMs, 33u);
    EXPECT_EQ(Text(idle.keys[1].command), "FOOTSTEP_KEY 1");
    // The first key has no frame string, and its command stays empty.
    EXPECT_EQ(idle.keys[0].command.length, 0);
    EXPECT_EQ(idle.dims.y, 20.0f);
    EXPECT_EQ(idle.interpolationMs, 150u);

    // The model itself is entry 0, with the carried modelId, and "/base.abc" follows it. The
    // binding lists below run in the same order.
    ASSERT_EQ(model.m_childModels.size(), 2u);
    EXPECT_EQ(model.m_childModels[0].id, 60u);
    EXPECT_EQ(Text(model.m_childModels[1].fileName), "/base.abc");
    EXPECT_EQ(model.m_childModels[1].id, 44u);
    ASSERT_EQ(model.m_childModels[1].transforms.size(), 2u);
    EXPECT_EQ(model.m_childModels[1].transforms[0].position.y, 5.0f);
    EXPECT_EQ(model.m_childModels[1].transforms[1].position.x, 1.0f);
    ASSERT_EQ(model.m_animBindings.size(), 2u);
    EXPECT_EQ(model.m_animBindings[0][0].translation.x, 1.0f);
    ASSERT_EQ(model.m_animBindings[1].size(), 1u);
    EXPECT_EQ(Text(model.m_animBindings[1][0].animation), "ChildWalk");

    const Warnings& w = outcome.warnings;
    EXPECT_TRUE(Has(w, {WarningKind::SocketNodeGone, "Lost", 0, 0}));
    EXPECT_TRUE(Has(w, {WarningKind::CommandNodeGone, "gone_node", 0, 0}));
    EXPECT_TRUE(Has(w, {WarningKind::CarriedNodesGone, "", 0, 1}));
    EXPECT_TRUE(Has(w, {WarningKind::CarriedPiecesGone, "", 0, 1}));
    EXPECT_TRUE(Has(w, {WarningKind::LodsLeftOut, "", 0, 4}));
    // With the five found above, the count shows there is no other warning, so the far bind matrix
    // is passed over without one.
    EXPECT_EQ(w.size(), 5u);
}

// The reader gives nothing back, as for a text it can't read. The export must still succeed, with
// one warning and the values a model without a block gets.
TEST(ExportCarried, AnUnreadableBlockLeavesTheDefaultsWithAWarning)
{
    const ExportOutcome outcome =
        Export(Imported(), [](std::string_view) { return std::optional<CarriedModel>(); });
    ASSERT_TRUE(outcome.Exported()) << outcome.problem;
    ASSERT_EQ(outcome.warnings.size(), 1u);
    EXPECT_EQ(outcome.warnings[0], (Warning{WarningKind::CarriedModelUnreadable, "", 5, 0}));
    const CAbcPiecesModel& model = *outcome.model;
    EXPECT_EQ(model.m_header.version, 12u);
    // The full name was in the block alone, so the cut one stays.
    EXPECT_EQ(Text(model.m_nodes[1].name), kCut);
    EXPECT_EQ(model.m_nodes[1].flags, 0);
    // Without the block every timeline line is the model's own.
    EXPECT_EQ(model.m_animations.size(), 2u);
    EXPECT_EQ(model.m_childModels.size(), 1u);
}
