// The later versions' layout read to the last field: one small file per feature of a section,
// and the sample shipped in examples/.
#include "tests/fixtures/PiecesChildModel.h"
#include "tests/fixtures/PiecesSampleModel.h"
#include "tests/support/LoadHelpers.h"
#include "tests/support/PiecesLoadHelpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

using namespace fixture;
using namespace fixture::pieces;

namespace
{

// Writes small model files from fixtures, loads them and compares the loaded fields with the
// values put in. The With functions each vary the OneTriangle model, and Cases pairs the results
// with a check that knows those values, so a builder and its check have to change together. The
// first test encodes a case's sections, chains them, loads the bytes and runs the check. The
// remaining tests shuffle and rename sections, and compare the shipped example files with the
// fixtures that generate them.
struct LayoutCase
{
    // Also steers the test: ReadsEveryFieldOfEachSection compares it with "optional sections left
    // out" to decide whether to trim the section list. Renaming that case in one place alone would
    // stop the trimming.
    std::string name;
    pieces::Model model;
    std::function<void(const CAbcPiecesModel&)> check;
};

// Compares exactly, without a tolerance, because the floats are expected to come back from the
// file unchanged. The same holds for ExpectQuat.
void ExpectVec(const Vec3& v, float x, float y, float z)
{
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

void ExpectQuat(const Quaternion& q, float x, float y, float z, float w)
{
    EXPECT_EQ(q.x, x);
    EXPECT_EQ(q.y, y);
    EXPECT_EQ(q.z, z);
    EXPECT_EQ(q.w, w);
}

pieces::Model WithHeaderTexts()
{
    pieces::Model m = OneTriangle();
    m.command = "ShadowEnable;ShadowSizeX 32";
    m.radius = 160.88f;
    // Different marks at indexes 0 and 59 show a block that was read from a shifted position,
    // which a block of equal bytes would hide.
    m.reserved[0] = 0xAB;
    m.reserved[59] = 0xCD;
    // The level count, the piece's levels and the distances are set together: three levels go with
    // two distances. The resize appends two empty levels, so the totals stay at 1 triangle, 3
    // vertices and 3 weights.
    m.lodCount = 3;
    m.pieces[0].lods.resize(3);
    m.lodDistances = {300, 600};
    return m;
}

pieces::Model WithPieceFields(std::uint32_t version)
{
    pieces::Model m = OneTriangle();
    m.version = version;
    m.root.children = {{"child", 1, 0, Translation({1, 2, 3}), {}}};
    // SelfEntry is given the root, so it is called after the child is attached; an earlier call
    // would see a tree of one node.
    m.childModels = {SelfEntry(m.root)};
    pieces::Piece& p = m.pieces[0];
    p.textureIndex = 3;
    p.specularPower = 5;
    p.specularScale = 0.5f;
    // Set for every version, although a version 9 file does not carry it. The check for version 9
    // therefore expects 1 and not this 2.
    p.lodWeight = 2;
    p.unknown = 0x1234;
    p.name = "head_zTex1";
    pieces::Vertex& v = p.lods[0].vertices[1];
    v.lodLink = 0xCDCD;
    // Two weights replace the vertex's single one, which brings the piece to 1 + 2 + 1 = 4. Node 1
    // comes before node 0 on purpose for the check: the weights must keep their file order and not
    // be sorted by node.
    v.weights = {{1, {0.5f, 0.25f, 0.125f}, 0.75f}, {0, {1, 2, 3}, 0.25f}};
    v.normal = {0, 1, 0};
    return m;
}

// The node numbers follow a depth-first walk: root 0, spine 1, arm 2, hand 3, leg 4. The check
// expects the loaded nodes at those same places.
pieces::Model WithTree()
{
    pieces::Model m = OneTriangle();
    pieces::Node arm{"arm", 2, 2, Translation({-6, 40, 0}), {}};
    // The hand has to be attached before the next statement, which copies arm into the tree; a
    // child added to arm later would not reach the model.
    arm.children = {{"hand", 3, 0, Translation({-6, 20, 1}), {}}};
    m.root.children = {{"spine", 1, 0, Translation({0, 30, 0}), {arm}},
                       {"leg", 4, 0, Translation({3, 10, 0}), {}}};
    // A transposed read would move this value to bind[4], so the check on bind[1] tells rows from
    // columns.
    m.root.bind[1] = 0.5f; // a row-major element off the diagonal
    // The first set has five values, as many as the tree has nodes; the second has none and must
    // still load as a set.
    m.weightSets = {{"Blink", {0, 0.01f, 1, 2, 0}}, {"Morph0", {}}};
    m.childModels = {SelfEntry(m.root)};
    return m;
}

pieces::Model WithChildModels()
{
    pieces::Model m = OneTriangle();
    m.childModels = {SelfEntry(m.root, 41), SelfEntry(m.root, 42)};
    m.childModels[1].fileName = "/base.abc";
    m.childModels[1].transforms[0] = {{1, 2, 3}, {0, 0, 0.6f, 0.8f}};
    // The first block holds one binding and the second two, the last of them left at its defaults.
    // Unequal lengths show that the bindings are split between the blocks correctly.
    m.bindingBlocks = {{{"Flirt", {24, 53, 24}, {}}}, {{"base", {1, 2, 3}, {0, 10, -5}}, {}}};
    return m;
}

pieces::Model WithAnimations()
{
    pieces::Model m = OneTriangle();
    m.root.children = {{"child", 1, 0, Translation({1, 2, 3}), {}}};
    m.childModels = {SelfEntry(m.root)};
    pieces::Animation a;
    a.dims = {24, 53, 24};
    a.name = "+3StWaGd";
    // Four different bytes, so a wrong byte order changes the value.
    a.unknown = 0x01020304;
    a.interpolationMs = 350;
    a.keys = {{0, ""}, {250, "FOOTSTEP_KEY 1"}};
    // The outer list goes by node and the inner one by key: two nodes with two keys each. Both
    // lengths have to agree with the child added above and with a.keys.
    a.tracks = {{{{1, 0, 0}, {}}, {{2, 0, 0}, {}}},
                {{{3, 0, 0}, {0.6f, 0, 0, 0.8f}}, {{4, 5, 6}, {}}}};
    // An animation with a name and nothing else, to show that one without keys loads after one
    // that has them.
    pieces::Animation still;
    still.name = "base";
    m.animations = {a, still};
    return m;
}

pieces::Model WithSockets()
{
    pieces::Model m = OneTriangle();
    // The second socket has an empty name and default fields. It has to be kept, so the check
    // counts two sockets.
    m.sockets = {{0, "RightHand", {0, 0.6f, 0, 0.8f}, {1, -24, 2}}, {0, "", {}, {}}};
    return m;
}

// No ChildModels, Animation, Sockets or AnimBindings section: the Header announces none.
pieces::Model WithoutOptionalSections()
{
    pieces::Model m = OneTriangle();
    // Clearing these lists settles what the model holds; the test also cuts the section list
    // itself down to its first three entries.
    m.childModels.clear();
    m.bindingBlocks.clear();
    return m;
}

std::vector<LayoutCase> Cases()
{
    std::vector<LayoutCase> cases;
    cases.push_back({"header counts and texts", WithHeaderTexts(),
                     [](const CAbcPiecesModel& m)
                     {
                         const AbcPiecesHeader& h = m.m_header;
                         EXPECT_EQ(h.version, 12u);
                         EXPECT_EQ(h.nodeCount, 1u);
                         EXPECT_EQ(h.pieceCount, 1u);
                         EXPECT_EQ(h.childModelCount, 1u);
                         EXPECT_EQ(h.triangleCount, 1u);
                         EXPECT_EQ(h.vertexCount, 3u);
                         EXPECT_EQ(h.weightCount, 3u);
                         EXPECT_EQ(h.lodCount, 3u);
                         EXPECT_EQ(h.stringCount, 2u);
                         EXPECT_EQ(h.stringLengths, 31u);
                         EXPECT_EQ(Text(h.command), "ShadowEnable;ShadowSizeX 32");
                         EXPECT_EQ(h.radius, 160.88f);
                         EXPECT_EQ(h.reserved[0], 0xAB);
                         EXPECT_EQ(h.reserved[59], 0xCD);
                         // A failing ASSERT returns from this lambda, not from the test, so the
                         // index below is never out of range and the loop still goes on to the
                         // next case.
                         ASSERT_EQ(h.lodDistances.size(), 2u);
                         EXPECT_EQ(h.lodDistances[1], 600.0f);
                         ASSERT_EQ(m.m_pieces[0].lods.size(), 3u);
                         EXPECT_TRUE(m.m_pieces[0].lods[2].vertices.empty());
                     }});
    // Makes the check for one expected lod weight, so that the three versions share all other
    // expectations. The inner lambda captures the weight by value because it outlives this call.
    const auto pieceFields = [](float lodWeight)
    {
        return [lodWeight](const CAbcPiecesModel& m)
        {
            ASSERT_EQ(m.m_pieces.size(), 1u);
            const AbcPiecesPiece& p = m.m_pieces[0];
            EXPECT_EQ(m.m_piecesWeightCount, 4u);
            EXPECT_EQ(p.textureIndex, 3);
            EXPECT_EQ(p.specularPower, 5.0f);
            EXPECT_EQ(p.specularScale, 0.5f);
            EXPECT_EQ(p.lodWeight, lodWeight);
            EXPECT_EQ(p.unknown, 0x1234);
            EXPECT_EQ(Text(p.name), "head_zTex1");
            const AbcPiecesLod& lod = p.lods[0];
            ASSERT_EQ(lod.triangles.size(), 1u);
            const AbcPiecesTriangle& t = lod.triangles[0];
            EXPECT_EQ(t.uv[2].u, 0.5f);
            EXPECT_EQ(t.uv[2].v, 0.5f);
            EXPECT_EQ(t.vertexIndex[1], 1);
            EXPECT_EQ(t.vertexIndex[2], 2);
            const AbcPiecesVertex& v = lod.vertices[1];
            EXPECT_EQ(v.lodLink, 0xCDCD);
            ASSERT_EQ(v.weightCount, 2);
            EXPECT_EQ(v.weights[0].node, 1u);
            ExpectVec(v.weights[0].offset, 0.5f, 0.25f, 0.125f);
            EXPECT_EQ(v.weights[0].bias, 0.75f);
            EXPECT_EQ(v.weights[1].bias, 0.25f);
            // WithPieceFields leaves the position alone, so this is the fixture's own value and
            // has nothing to do with the weight offsets set there.
            ExpectVec(v.position, 4, 5, 6);
            ExpectVec(v.normal, 0, 1, 0);
            // Vertex 2 lies behind the vertex with two weights. Its position comes out right if
            // the reader has stepped over a weight list of varying length correctly.
            ExpectVec(lod.vertices[2].position, 7, 8, 10);
        };
    };
    cases.push_back({"piece fields, version 12", WithPieceFields(12), pieceFields(2)});
    cases.push_back({"piece fields, version 10", WithPieceFields(10), pieceFields(2)});
    // The model still says 2, but version 9 has no place for it, so the loader is expected to fill
    // in 1.
    cases.push_back(
        {"piece fields, version 9 without the lod weight", WithPieceFields(9), pieceFields(1)});
    cases.push_back({"node tree and weight sets", WithTree(),
                     [](const CAbcPiecesModel& m)
                     {
                         ASSERT_EQ(m.m_nodes.size(), 5u);
                         const char* names[] = {"root", "spine", "arm", "hand", "leg"};
                         // Parents are indexes into the same flat array, with -1 for the root. Leg
                         // follows hand in the array, yet its parent is node 0, so the reader has
                         // to climb back up from the arm's branch.
                         const int parents[] = {-1, 0, 1, 2, 0};
                         const unsigned children[] = {2, 1, 1, 0, 0};
                         for (int n = 0; n < 5; ++n)
                         {
                             EXPECT_EQ(Text(m.m_nodes[n].name), names[n]);
                             EXPECT_EQ(m.m_nodes[n].parent, parents[n]);
                             EXPECT_EQ(m.m_nodes[n].childCount, children[n]);
                         }
                         EXPECT_EQ(m.m_nodes[0].flags, 1);
                         EXPECT_EQ(m.m_nodes[2].flags, 2);
                         EXPECT_EQ(m.m_nodes[4].index, 4);
                         EXPECT_EQ(m.m_nodes[0].bind[1], 0.5f);
                         // The matrix is row-major, so the translation sits at the end of the
                         // first three rows: the hand's {-6, 20, 1} lands in elements 3, 7 and 11,
                         // and element 15 is 1.
                         EXPECT_EQ(m.m_nodes[3].bind[3], -6.0f);
                         EXPECT_EQ(m.m_nodes[3].bind[7], 20.0f);
                         EXPECT_EQ(m.m_nodes[3].bind[11], 1.0f);
                         EXPECT_EQ(m.m_nodes[3].bind[15], 1.0f);
                         ASSERT_EQ(m.m_weightSets.size(), 2u);
                         EXPECT_EQ(Text(m.m_weightSets[0].name), "Blink");
                         ASSERT_EQ(m.m_weightSets[0].values.size(), 5u);
                         // A value above 1 has to arrive as written, without being clamped.
                         EXPECT_EQ(m.m_weightSets[0].values[3], 2.0f);
                         EXPECT_TRUE(m.m_weightSets[1].values.empty());
                     }});
    cases.push_back({"child models and anim bindings", WithChildModels(),
                     [](const CAbcPiecesModel& m)
                     {
                         ASSERT_EQ(m.m_childModels.size(), 2u);
                         EXPECT_EQ(m.m_childModels[0].id, 41u);
                         EXPECT_TRUE(Text(m.m_childModels[0].fileName).empty());
                         EXPECT_EQ(Text(m.m_childModels[1].fileName), "/base.abc");
                         EXPECT_EQ(m.m_childModels[1].id, 42u);
                         ExpectVec(m.m_childModels[1].transforms[0].position, 1, 2, 3);
                         ExpectQuat(m.m_childModels[1].transforms[0].rotation, 0, 0, 0.6f, 0.8f);
                         // Entry 0 was not given a rotation, so it must read as the identity, with
                         // w last.
                         ExpectQuat(m.m_childModels[0].transforms[0].rotation, 0, 0, 0, 1);
                         ASSERT_EQ(m.m_animBindings.size(), 2u);
                         ASSERT_EQ(m.m_animBindings[1].size(), 2u);
                         EXPECT_EQ(Text(m.m_animBindings[0][0].animation), "Flirt");
                         EXPECT_EQ(Text(m.m_animBindings[1][0].animation), "base");
                         ExpectVec(m.m_animBindings[1][0].dims, 1, 2, 3);
                         ExpectVec(m.m_animBindings[1][0].translation, 0, 10, -5);
                     }});
    cases.push_back({"animations with keys and node tracks", WithAnimations(),
                     [](const CAbcPiecesModel& m)
                     {
                         ASSERT_EQ(m.m_animations.size(), 2u);
                         const AbcPiecesAnimation& a = m.m_animations[0];
                         ExpectVec(a.dims, 24, 53, 24);
                         EXPECT_EQ(Text(a.name), "+3StWaGd");
                         EXPECT_EQ(a.unknown, 0x01020304u);
                         EXPECT_EQ(a.interpolationMs, 350u);
                         ASSERT_EQ(a.keys.size(), 2u);
                         EXPECT_EQ(a.keys[1].timeMs, 250u);
                         EXPECT_EQ(Text(a.keys[1].command), "FOOTSTEP_KEY 1");
                         // Two nodes times two keys. The tracks are flattened node by node, so a
                         // transform is found at node * 2 + key.
                         ASSERT_EQ(a.transforms.size(), 4u);
                         // Node 1's first key follows node 0's two.
                         ExpectVec(a.transforms[2].position, 3, 0, 0);
                         ExpectQuat(a.transforms[2].rotation, 0.6f, 0, 0, 0.8f);
                         ExpectVec(a.transforms[3].position, 4, 5, 6);
                         EXPECT_EQ(Text(m.m_animations[1].name), "base");
                         EXPECT_TRUE(m.m_animations[1].keys.empty());
                     }});
    cases.push_back({"sockets", WithSockets(),
                     [](const CAbcPiecesModel& m)
                     {
                         ASSERT_EQ(m.m_sockets.size(), 2u);
                         EXPECT_EQ(Text(m.m_sockets[0].name), "RightHand");
                         ExpectQuat(m.m_sockets[0].rotation, 0, 0.6f, 0, 0.8f);
                         ExpectVec(m.m_sockets[0].position, 1, -24, 2);
                         EXPECT_TRUE(Text(m.m_sockets[1].name).empty());
                     }});
    cases.push_back({"optional sections left out", WithoutOptionalSections(),
                     [](const CAbcPiecesModel& m)
                     {
                         EXPECT_EQ(m.m_pieces.size(), 1u);
                         EXPECT_TRUE(m.m_childModels.empty());
                         EXPECT_TRUE(m.m_animBindings.empty());
                     }});
    return cases;
}

} // namespace

TEST(AbcPiecesLayout, ReadsEveryFieldOfEachSection)
{
    for (const LayoutCase& c : Cases())
    {
        SCOPED_TRACE(c.name);
        // The sections are taken singly instead of through Build, so that some can be dropped
        // before Chain joins them.
        std::vector<Section> sections = c.model.Sections();
        if (c.name == "optional sections left out")
            sections.resize(3);
        // A new model for every case, so that no field left from the one before can satisfy a
        // check.
        CAbcPiecesModel model;
        LoadPiecesBytes(model, Chain(sections));
        c.check(model);
    }
}

TEST(AbcPiecesLayout, SectionsAreFoundByNameInAnyOrder)
{
    std::vector<Section> sections = WithAnimations().Sections();
    // The Header stays first. After both swaps Animation stands ahead of Nodes and Pieces comes
    // last, so the loader cannot rely on sections arriving in the order in which it needs them.
    std::swap(sections[1], sections[6]);
    std::swap(sections[2], sections[4]);
    // The section name in lower case is expected to be accepted as well.
    sections[3].name = "childmodels";
    CAbcPiecesModel model;
    LoadPiecesBytes(model, Chain(sections));
    EXPECT_EQ(model.m_animations.size(), 2u);
    EXPECT_EQ(model.m_nodes.size(), 2u);
}

TEST(PiecesSampleFile, MatchesTheFixtureAndLoads)
{
    // Binary mode keeps line-end translation from changing bytes on platforms that do it.
    std::ifstream in(VORNICK_SAMPLE12_PATH, std::ios::binary);
    ASSERT_TRUE(in) << "cannot open " << VORNICK_SAMPLE12_PATH;
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration. Stream buffer iterators also take whitespace bytes, which formatted reading
    // would skip.
    const Bytes committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // EXPECT and not ASSERT: when the bytes differ, the file is still loaded and its counts are
    // reported too.
    EXPECT_EQ(committed, PiecesSampleModel().Build())
        << "regenerate it with: make_sample examples/sample.abc examples/sample12.abc "
           "examples/base.abc";
    CAbcPiecesModel model;
    // Loads the bytes read from disk, not the fixture's, so the counts below describe the shipped
    // file itself.
    LoadPiecesBytes(model, committed, "sample12.abc");
    EXPECT_EQ(model.m_header.version, 12u);
    EXPECT_EQ(model.m_pieces.size(), 3u);
    EXPECT_EQ(model.m_header.lodCount, 2u);
    EXPECT_EQ(model.m_nodes.size(), 5u);
    EXPECT_EQ(model.m_animations.size(), 2u);
    EXPECT_EQ(model.m_sockets.size(), 1u);
    EXPECT_EQ(model.m_childModels.size(), 2u);
}

// The child model that the sample names lies beside it, so that the sample shows its animations.
TEST(PiecesSampleFile, ItsChildModelMatchesTheFixture)
{
    std::ifstream in(VORNICK_CHILD12_PATH, std::ios::binary);
    ASSERT_TRUE(in) << "cannot open " << VORNICK_CHILD12_PATH;
    const Bytes committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The child model is compared byte for byte and not loaded here. A change to its fixture needs
    // the file to be generated again.
    EXPECT_EQ(committed, fixture::pieces::PiecesChildModel().Build())
        << "regenerate it with: make_sample examples/sample.abc examples/sample12.abc "
           "examples/base.abc";
}
