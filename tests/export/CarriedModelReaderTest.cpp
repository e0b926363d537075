// The reader of the carried block: every item into its field, floats exactly (exponents, ints
// where floats stand, -0), and any item of another shape making the whole block unreadable.
#include "export/CarriedModelReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

// One well-formed block for the exact checks below. The escaped quotes, the -0, the exponents and
// the whole numbers in float places are deliberate, and changing a value here means changing its
// check. `some-later-item` stands before `lods-left-out` so that an unknown item must be skipped
// without losing what follows it.
constexpr const char* kBlock =
    "(abc-model\r\n"
    "\t(version 10 ) (model-id 60 ) (level 0 ) (own-animations 1 )\r\n"
    "\t(node-names (\"root\" \"a \\\"quoted\\\" arm\" ))\r\n"
    "\t(on-load-cmds (\r\n"
    "\t\t(anim-bindings ((anim-binding (name \"Idle\") (dims (1 2 3)) (translation (0 -0 4.5))"
    " (interp-time 250))))\r\n"
    "\t\t(set-node-flags ((\"root\" 1) (\"a \\\"quoted\\\" arm\" 2)))\r\n"
    "\t\t(set-command-string \"ShadowEnable\")\r\n"
    "\t\t(set-global-radius 1.00000012 )\r\n"
    "\t\t(add-sockets ((socket \"Hand\" (parent \"root\") (pos (1 2 3)) (quat (0 0 0.6 0.8)))))\r\n"
    "\t\t(lod-groups ())\r\n"
    "\t\t(anim-weightsets ((anim-weightset (name \"Upper\") (weights (0 0.25)))))))\r\n"
    "\t(frame-strings ((\"Idle\" 500 \"FOOTSTEP_KEY 1\")))\r\n"
    "\t(child-models ((\"/base.abc\" 44)))\r\n"
    "\t(child-relations ((\"/base.abc\" (((0 0 0) (0 0 0 1)) ((1e-05 2 3) (0 0 0 1))))))\r\n"
    "\t(anim-binding-blocks ( ((\"base\" (20 50 20) (0 10 -5))) ))\r\n"
    "\t(bind-matrices ( ((1 0 0 0) (0 1 0 0) (0 0 1 0) (0 0 0 1))"
    " ((1 0 0 -2.5e-3) (0 1 0 30) (0 0 1 0) (0 0 0 1)) ))\r\n"
    "\t(materials ((\"Texture\" 0) (\"Texture 2\" 3)))\r\n"
    "\t(pieces ((\"torso\" 5 1 2)))\r\n"
    "\t(some-later-item 1)\r\n"
    "\t(lods-left-out 4 ) )\r\n";

TEST(CarriedModelReader, ReadsEveryItemExactly)
{
    const std::optional<CarriedModel> read = ReadCarriedModelBlock(kBlock);
    // The result is dereferenced next, so an unreadable block has to end the test here.
    ASSERT_TRUE(read);
    const CarriedModel& c = *read;
    EXPECT_EQ(c.version, 10u);
    EXPECT_EQ(c.modelId, 60u);
    EXPECT_EQ(c.ownAnimations, 1u);
    EXPECT_EQ(c.nodeNames, (std::vector<std::string>{"root", "a \"quoted\" arm"}));
    ASSERT_EQ(c.animBindings.size(), 1u);
    EXPECT_EQ(c.animBindings[0].animation, "Idle");
    EXPECT_EQ(c.animBindings[0].dims.z, 3.0f);
    // -0 compares equal to 0, so only the sign bit shows that it was kept.
    EXPECT_TRUE(std::signbit(c.animBindings[0].translation.y));
    EXPECT_EQ(c.animBindings[0].translation.z, 4.5f);
    EXPECT_EQ(c.animBindings[0].interpolationMs, 250u);
    ASSERT_EQ(c.nodeFlags.size(), 2u);
    EXPECT_EQ(c.nodeFlags[1].node, "a \"quoted\" arm");
    EXPECT_EQ(c.nodeFlags[1].flags, 2);
    EXPECT_EQ(c.command, "ShadowEnable");
    // 1.00000012 reads as the first float above 1; any loss of precision on the way would give 1
    // or another neighbour.
    EXPECT_EQ(c.radius, 1.00000012f);
    ASSERT_EQ(c.sockets.size(), 1u);
    EXPECT_EQ(c.sockets[0].name, "Hand");
    EXPECT_EQ(c.sockets[0].node, "root");
    EXPECT_EQ(c.sockets[0].rotation.z, 0.6f);
    ASSERT_EQ(c.weightSets.size(), 1u);
    EXPECT_EQ(c.weightSets[0].values, (std::vector<float>{0, 0.25f}));
    ASSERT_EQ(c.frameStrings.size(), 1u);
    EXPECT_EQ(c.frameStrings[0].timeMs, 500u);
    EXPECT_EQ(c.frameStrings[0].text, "FOOTSTEP_KEY 1");
    ASSERT_EQ(c.childModels.size(), 1u);
    EXPECT_EQ(c.childModels[0].id, 44u);
    ASSERT_EQ(c.childRelations.size(), 1u);
    ASSERT_EQ(c.childRelations[0].transforms.size(), 2u);
    // The second transform holds the exponent form, whose value must match the float literal
    // exactly.
    EXPECT_EQ(c.childRelations[0].transforms[1].position.x, 1e-05f);
    ASSERT_EQ(c.childAnimBindings.size(), 1u);
    EXPECT_EQ(c.childAnimBindings[0][0].translation.z, -5.0f);
    ASSERT_EQ(c.bindMatrices.size(), 2u);
    // Each matrix is stored flat, row by row: the last column of the first row is at 3, that of
    // the second at 7.
    EXPECT_EQ(c.bindMatrices[1][3], -2.5e-3f);
    EXPECT_EQ(c.bindMatrices[1][7], 30.0f);
    ASSERT_EQ(c.materials.size(), 2u);
    EXPECT_EQ(c.materials[1].textureIndex, 3);
    ASSERT_EQ(c.pieces.size(), 1u);
    EXPECT_EQ(c.pieces[0].lodWeight, 2.0f);
    // This item follows the unknown one, so its value shows that reading went on past it.
    EXPECT_EQ(c.lodsLeftOut, 4u);
}

TEST(CarriedModelReader, AnItemOfAnotherShapeMakesTheBlockUnreadable)
{
    // Each text breaks one rule, and several sit just past a limit: 4294967296 is one more than 32
    // bits hold, 256 one more than a byte, and 1e39 is beyond the largest float, about 3.4e38.
    // Version 6 is a well-formed number and is refused for its value. The text cut at 200
    // characters leaves its lists open.
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"cut short", std::string(kBlock).substr(0, 200)},
        {"another node", "(lt-model-0 (version 12 ))"},
        {"an atom", "12"},
        {"a string for a number", "(abc-model (version \"12\" ))"},
        {"a version of no file of pieces", "(abc-model (version 6 ))"},
        {"a negative id", "(abc-model (model-id -1 ))"},
        {"past 32 bits", "(abc-model (own-animations 4294967296 ))"},
        {"a matrix of three rows",
         "(abc-model (bind-matrices ( ((1 0 0 0) (0 1 0 0) (0 0 1 0)) )))"},
        {"a word for a float", "(abc-model (pieces ((\"torso\" five 1 1))))"},
        {"a float past the range", "(abc-model (pieces ((\"torso\" 1e39 1 1))))"},
        {"flags past a byte", "(abc-model (on-load-cmds ((set-node-flags ((\"root\" 256))))))"},
        {"a socket without its parent",
         "(abc-model (on-load-cmds ((add-sockets ((socket \"s\"))))))"},
        {"an unclosed string", "(abc-model (node-names (\"root )))"},
    };
    // EXPECT lets the remaining cases run after a failure, and the name tells which one was read
    // when it should not have been.
    for (const auto& c : cases)
        EXPECT_FALSE(ReadCarriedModelBlock(c.text)) << c.name;
}

} // namespace
