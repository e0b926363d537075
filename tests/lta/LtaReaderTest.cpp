// Texts read into the model of pieces: the example of the layout, and a text of every node kind
// with what compiling adds.
#include "lta/LtaReader.h"
#include "abc/AbcPiecesModel.h"
#include "lta/LtaNumbers.h"
#include "lta/LtaTree.h"
#include "tests/fixtures/LtaFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{

// Exercises the reading side from whole texts down to single numbers. Two fixture texts go through
// ReadLta and the resulting model is checked field by field, including the values that are
// computed and not written in the text. The later tests call the layers beneath directly: a
// tokenizer and tree on a fragment, string escapes, and the number parsers, which are held against
// strtof. Text and ExpectVector only shorten the checks.
std::string Text(const AbcString& s)
{
    return std::string(s.text.Bytes());
}

// EXPECT_FLOAT_EQ allows four float steps, and next to zero those steps are minute: an expected 0
// does not accept 1e-9.
void ExpectVector(const Vec3& v, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

TEST(LtaReader, LayoutExampleIsAWholeModel)
{
    CAbcPiecesModel model;
    Warnings warnings;
    ReadLta(fixture::lta::LayoutExample(), model, warnings);
    EXPECT_TRUE(warnings.empty());
    const AbcPiecesHeader& h = model.m_header;
    EXPECT_EQ(h.version, 12u);
    EXPECT_EQ(h.nodeCount, 1u);
    EXPECT_EQ(h.pieceCount, 1u);
    EXPECT_EQ(h.triangleCount, 1u);
    EXPECT_EQ(h.vertexCount, 3u);
    EXPECT_EQ(h.weightCount, 3u);
    EXPECT_EQ(h.lodCount, 1u);
    // One level needs no distance. The model of two levels in the next test has exactly one, so
    // the first level goes without.
    EXPECT_TRUE(h.lodDistances.empty());
    EXPECT_FLOAT_EQ(h.radius, 96);
    ASSERT_EQ(model.m_animations.size(), 1u);
    ExpectVector(model.m_animations[0].dims, 24, 53, 24);
    EXPECT_EQ(model.m_animations[0].interpolationMs, 200u);
    const AbcPiecesLod& lod = model.m_pieces[0].lods[0];
    ExpectVector(lod.vertices[2].position, 7, 8, 10);
    EXPECT_FLOAT_EQ(lod.triangles[0].uv[1].u, 0.25f);
    EXPECT_FLOAT_EQ(lod.triangles[0].uv[1].v, 0.75f);
    // On the identity bind the offset is the position.
    ExpectVector(lod.vertices[1].weights[0].offset, 4, 5, 6);
}

TEST(LtaReader, EveryNodeKindMakesTheModelCompilingWould)
{
    CAbcPiecesModel model;
    Warnings warnings;
    ReadLta(fixture::lta::EveryNodeKind(), model, warnings);

    const AbcPiecesHeader& h = model.m_header;
    EXPECT_EQ(h.version, 12u);
    EXPECT_EQ(h.keyFrameCount, 2u);
    EXPECT_EQ(h.animationCount, 1u);
    EXPECT_EQ(h.nodeCount, 2u);
    EXPECT_EQ(h.pieceCount, 1u);
    EXPECT_EQ(h.childModelCount, 1u);
    EXPECT_EQ(h.triangleCount, 2u);
    EXPECT_EQ(h.vertexCount, 6u);
    // Seven weights on six vertices: one vertex is shared by two nodes and the other five have one
    // influence each, 5 + 2.
    EXPECT_EQ(h.weightCount, 7u);
    EXPECT_EQ(model.m_piecesWeightCount, 7u);
    EXPECT_EQ(h.lodCount, 2u);
    EXPECT_EQ(h.socketCount, 1u);
    EXPECT_EQ(h.weightSetCount, 1u);
    // root, arm, Idle, FOOTSTEP_KEY 1, ShadowEnable.
    EXPECT_EQ(h.stringCount, 5u);
    // The sum is 37, one term for each string listed above. The piece name "body" and the weight
    // set name "Blink" are in the model but add nothing to the count or the lengths.
    EXPECT_EQ(h.stringLengths, 4u + 3 + 4 + 14 + 12);
    EXPECT_EQ(Text(h.command), "ShadowEnable");
    EXPECT_FLOAT_EQ(h.radius, 96.5f);
    ASSERT_EQ(h.lodDistances.size(), 1u);
    EXPECT_FLOAT_EQ(h.lodDistances[0], 50);
    EXPECT_EQ(h.reserved, (std::array<std::uint8_t, 60>{}));

    ASSERT_EQ(model.m_nodes.size(), 2u);
    EXPECT_EQ(Text(model.m_nodes[1].name), "arm");
    EXPECT_EQ(model.m_nodes[0].flags, 1);
    EXPECT_EQ(model.m_nodes[1].flags, 2);
    EXPECT_EQ(model.m_nodes[1].parent, 0);
    EXPECT_EQ(model.m_nodes[0].childCount, 1u);
    EXPECT_EQ(model.m_nodes[1].index, 1);
    // Element 7 is the last of the second row of four, the height of the arm: 10. The offsets in
    // arm space below depend on it.
    EXPECT_FLOAT_EQ(model.m_nodes[1].bind[7], 10);

    ASSERT_EQ(model.m_pieces.size(), 1u);
    const AbcPiecesPiece& piece = model.m_pieces[0];
    EXPECT_EQ(Text(piece.name), "body");
    EXPECT_EQ(piece.textureIndex, 1);
    EXPECT_FLOAT_EQ(piece.specularPower, 5);
    EXPECT_FLOAT_EQ(piece.specularScale, 1);
    EXPECT_FLOAT_EQ(piece.lodWeight, 1);
    EXPECT_EQ(piece.unknown, 0);
    ASSERT_EQ(piece.lods.size(), 2u);
    const AbcPiecesVertex& shared = piece.lods[0].vertices[1];
    ASSERT_EQ(shared.weightCount, 2);
    EXPECT_EQ(shared.lodLink, 0xCDCD);
    EXPECT_EQ(shared.weights[1].node, 1u);
    EXPECT_FLOAT_EQ(shared.weights[1].bias, 0.5f);
    // bias · B⁻¹ · P: (2 12 0) in root space and in arm space (10 up), halved.
    ExpectVector(shared.weights[0].offset, 1, 6, 0);
    // The arm's bind takes 10 off the height: (2 12 0) becomes (2 2 0), and the bias of 0.5 makes
    // it (1 1 0).
    ExpectVector(shared.weights[1].offset, 1, 1, 0);
    const AbcPiecesLod& coarse = piece.lods[1];
    EXPECT_EQ(coarse.vertices[0].weights[0].node, 1u);
    ExpectVector(coarse.vertices[2].weights[0].offset, 0, 1, 0);
    EXPECT_EQ(coarse.triangles[0].vertexIndex[0], 2);
    EXPECT_FLOAT_EQ(coarse.triangles[0].uv[2].v, 0.75f);
    EXPECT_FLOAT_EQ(piece.lods[0].triangles[0].uv[2].u, 0.5f);

    ASSERT_EQ(model.m_childModels.size(), 1u);
    EXPECT_EQ(model.m_childModels[0].id, 0u);
    EXPECT_TRUE(model.m_childModels[0].fileName.text.Bytes().empty());
    ASSERT_EQ(model.m_childModels[0].transforms.size(), 2u);
    EXPECT_FLOAT_EQ(model.m_childModels[0].transforms[1].rotation.w, 1);

    ASSERT_EQ(model.m_animations.size(), 1u);
    const AbcPiecesAnimation& idle = model.m_animations[0];
    EXPECT_EQ(idle.unknown, 0xFFFFFFFFu);
    EXPECT_EQ(idle.interpolationMs, 300u);
    ExpectVector(idle.dims, 24, 53, 24);
    ASSERT_EQ(idle.keys.size(), 2u);
    EXPECT_EQ(idle.keys[1].timeMs, 100u);
    EXPECT_EQ(Text(idle.keys[1].command), "FOOTSTEP_KEY 1");
    // Tracks in node order, whatever the order of the anims.
    ASSERT_EQ(idle.transforms.size(), 4u);
    EXPECT_FLOAT_EQ(idle.transforms[1].position.x, 1);
    EXPECT_FLOAT_EQ(idle.transforms[3].rotation.y, 0.6f);

    ASSERT_EQ(model.m_sockets.size(), 1u);
    EXPECT_EQ(model.m_sockets[0].node, 1u);
    ExpectVector(model.m_sockets[0].position, 1, 2, 3);
    EXPECT_FLOAT_EQ(model.m_sockets[0].rotation.z, 0.6f);
    ASSERT_EQ(model.m_weightSets.size(), 1u);
    EXPECT_EQ(Text(model.m_weightSets[0].name), "Blink");
    EXPECT_FLOAT_EQ(model.m_weightSets[0].values[1], 1);
    ASSERT_EQ(model.m_animBindings.size(), 1u);
    ASSERT_EQ(model.m_animBindings[0].size(), 1u);
    ExpectVector(model.m_animBindings[0][0].translation, 0, 1, -2);

    const Warnings expected = {{WarningKind::UnknownLtaNode, "add-node-obb-list", 38, 0},
                               {WarningKind::UnknownLtaNode, "frobnicate", 39, 0},
                               {WarningKind::UnknownLtaNode, "obb", 10, 0},
                               {WarningKind::LtaTextureIndicesUnused, "body", 27, 1}};
    EXPECT_EQ(warnings, expected);
}

TEST(LtaReader, AFragmentIsReadOutOfALargerText)
{
    // The word "comment" and its space are 8 characters, so the cut below starts at the opening
    // parenthesis.
    const std::string text = "comment (on-load-cmds ((set-global-radius 2.5))) rest";
    // The view is cut, not the string: `text` still owns the characters while the cursor reads
    // them. The 3 is the line the fragment is said to start on, and the item reports it back.
    CLtaCursor cursor(std::string_view(text).substr(8), 3);
    CLtaTokenizer tokens(cursor);
    LtaTree tree(cursor.Text());
    const std::uint32_t item = ParseLtaItem(tokens, tree);
    EXPECT_EQ(tree.Kind(item), "on-load-cmds");
    EXPECT_EQ(tree[item].line, 3u);
    // The item ends at its own closing parenthesis, so the next token is the symbol "rest".
    EXPECT_EQ(tokens.Next().kind, LtaTokenKind::Symbol);
}

TEST(LtaReader, StringsUndoTheirEscapes)
{
    // The raw string's own delimiters take the outermost pair of parentheses. Item 0 is the list
    // and its members follow in order: a is 1, the string 2, the two numbers 3 and 4, and sym 5.
    const LtaTree tree = ParseLtaText(R"((a "x\"y\\z" 1.5e2 -0.000000 sym))");
    EXPECT_EQ(tree.StringValue(2), "x\"y\\z");
    EXPECT_EQ(tree[3].kind, LtaItemKind::Number);
    EXPECT_EQ(tree[5].kind, LtaItemKind::Symbol);
}

TEST(LtaReader, NumbersAreReadToTheNearestFloat)
{
    // A fixed seed and unsigned arithmetic, which wraps at 32 bits, give the same numbers on every
    // run, so a failure can be repeated.
    std::uint32_t state = 777;
    for (int i = 0; i < 20000; ++i)
    {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, and dividing by 2^24 gives a mantissa from 0 up to
        // but not including 1.
        const float mantissa = static_cast<float>(state >> 8) / 16777216.0f;
        // The exponent runs from -30 to 29, and the lowest bit of the state picks the sign.
        const float value = std::ldexp(mantissa, static_cast<int>(state % 60) - 30) *
                            ((state & 1) != 0 ? -1.0f : 1.0f);
        // The formats give six decimals, nine significant digits with an exponent where %g chooses
        // one, and a text cut to three decimals.
        for (const char* format : {"%f", "%.9g", "%.3f"})
        {
            char text[64];
            std::snprintf(text, sizeof text, format, static_cast<double>(value));
            float ours = 0;
            ASSERT_TRUE(ParseLtaFloat(text, ours)) << text;
            // The yardstick is strtof on the same text, not `value`: "%f" and "%.3f" drop digits,
            // so the original float may not come back.
            ASSERT_EQ(ours, std::strtof(text, nullptr)) << text;
        }
    }
    float out = 0;
    // The largest float is about 3.4e38, so 1e39 is refused and not turned into infinity.
    EXPECT_FALSE(ParseLtaFloat("1e39", out));
    // A point must be followed by a digit.
    EXPECT_FALSE(ParseLtaFloat("1.", out));
    std::int64_t integer = 0;
    // A fraction is refused for an integer even when it is zero.
    EXPECT_FALSE(ParseLtaInteger("1.0", integer));
    EXPECT_TRUE(ParseLtaInteger("-42", integer));
    EXPECT_EQ(integer, -42);
}

} // namespace
