// How files of every shape the layout allows come out of the loader.
#include "tests/support/LoadHelpers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fixture;

namespace
{

// Takes ints so that letters and numbers can stand in one list; each value keeps only its low
// eight bits.
Bytes Hex(std::initializer_list<int> bytes)
{
    Bytes out;
    for (int b : bytes)
        out.push_back(static_cast<std::uint8_t>(b));
    return out;
}

// A root with two leaves. The cases below index an animation's flat track list in this order: 0 is
// the root, 1 is "a" and 2 is "b".
Node ThreeNodes()
{
    Node root{"root", 0, {}, {}, {}, {}, 0};
    root.children.push_back({"a", 1, {}, {}, {}, {}, 0});
    root.children.push_back({"b", 2, {}, {}, {}, {}, 0});
    return root;
}

// One file and what must be found in the model once it has loaded.
struct LayoutCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::function<Bytes()> file;
    // Returns void because the ASSERT macros need that. A failed ASSERT leaves only this function,
    // which is enough since the check is the test's last step.
    std::function<void(const CAbcModel&)> check;
};

const LayoutCase kCases[] = {
    {"SixteenByteHeaderOnly",
     [] {
         // The smallest whole file: a name length of 6, six letters, a `next` of -1 and two text
         // lengths of 0, which makes 2 + 6 + 4 + 2 + 2 = 16 bytes.
         return Hex({0x06, 0, 'H', 'e', 'a', 'd', 'e', 'r', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});
     },
     [](const CAbcModel& m)
     {
         EXPECT_EQ(Text(m.m_headerSection.name), "Header");
         // Four FF bytes read as -1, the value that ends the chain.
         EXPECT_EQ(m.m_headerSection.next, -1);
         EXPECT_EQ(m.m_headerText1.length, 0);
         EXPECT_EQ(m.m_headerText2.length, 0);
         EXPECT_EQ(m.m_triangleCount, 0u);
         EXPECT_EQ(m.m_vertexCount, 0u);
         EXPECT_TRUE(m.m_wordTable.empty());
         EXPECT_EQ(m.m_rootNode.name.length, 0);
         EXPECT_EQ(m.m_rootNode.childCount, 0u);
         EXPECT_EQ(m.m_animationCount, 0u);
         // The root node exists even when no Nodes section was read.
         EXPECT_EQ(m.CountNodes(), 1u);
     }},
    {"TwentySevenBytesWithUnknownSection",
     []
     {
         // `next` is 0x10, so the second section starts at 16, right after the two empty texts.
         // Its header takes 2 + 5 + 4 = 11 bytes and it has no body.
         return Hex({0x06, 0, 'H',  'e', 'a', 'd', 'e', 'r', 0x10, 0,    0,    0,    0,   0,
                     0,    0, 0x05, 0,   'E', 'x', 't', 'r', 'a',  0xFF, 0xFF, 0xFF, 0xFF});
     },
     [](const CAbcModel& m)
     {
         EXPECT_EQ(m.m_headerSection.next, 16);
         // An offset of 0 stands for a section that was not found. An unknown name is passed over
         // and sets none of these.
         EXPECT_EQ(m.m_geometryOffset, 0);
         EXPECT_EQ(m.m_nodesOffset, 0);
         EXPECT_EQ(m.m_animationOffset, 0);
         EXPECT_EQ(m.m_animDimsOffset, 0);
     }},
    {"NamesIgnoreCase",
     []
     {
         Node root = ThreeNodes();
         // Each known name is spelled in a different mix of cases, and each section carries
         // something the check can recognise.
         return Chain({{"HEADER", HeaderBody("x")},
                       {"geometry", GeometryBody({}, {{{1, 2, 3}}})},
                       {"NODES", NodesBody(root)},
                       {"animation", AnimationBody({StillAnimation(root, 1)})},
                       {"AnimDIMS", AnimDimsBody({{4, 5, 6}})}});
     },
     [](const CAbcModel& m)
     {
         EXPECT_EQ(Text(m.m_headerText1), "x");
         EXPECT_EQ(m.m_vertexCount, 1u);
         EXPECT_EQ(m.CountNodes(), 3u);
         EXPECT_EQ(m.m_animationCount, 1u);
         // An ASSERT, because the next line indexes the list.
         ASSERT_EQ(m.m_animDims.size(), 1u);
         EXPECT_EQ(m.m_animDims[0].z, 6);
     }},
    {"NameWithAByteAbove127IsNoKnownSection",
     []
     {
         // 0xCE is 'N' with the top bit set: only an ASCII-only fold keeps the two apart.
         return Chain({{"Header", HeaderBody()}, {"\xCEodes", NodesBody(ThreeNodes())}});
     },
     [](const CAbcModel& m)
     {
         EXPECT_EQ(m.m_nodesOffset, 0);
         // The three nodes in the body were not read; only the root every model has is counted.
         EXPECT_EQ(m.CountNodes(), 1u);
     }},
    {"PiecesDuplicateWinsAndGapsAreSkipped",
     []
     {
         // The two trees differ in root name and in size, so the check can tell which one was
         // kept. Had the first won, there would be one node called "first".
         Node first{"first", 7, {}, {}, {}, {}, 0};
         Node second = ThreeNodes();
         return Chain({{"Header", HeaderBody(), 5},
                       {"Nodes", NodesBody(first), 3},
                       {"Unknown", Bytes(10, 0xAB)},
                       {"Nodes", NodesBody(second), 1}});
     },
     [](const CAbcModel& m)
     {
         EXPECT_EQ(Text(m.m_rootNode.name), "root");
         EXPECT_EQ(m.CountNodes(), 3u);
     }},
    {"GeometryAtOffsetZeroIsReadAsHeader",
     []
     {
         // The body's first bytes are zeros, which read as two empty texts.
         return Chain({{"Geometry", GeometryBody({}, {})}});
     },
     [](const CAbcModel& m)
     {
         EXPECT_EQ(Text(m.m_headerSection.name), "Geometry");
         // The section does lie at offset 0, but that value also means "not found", so its body is
         // never read as geometry.
         EXPECT_EQ(m.m_geometryOffset, 0);
         // Geometry that is read leaves at least one word here, even with a count of 0, so an
         // empty table shows that the body was not read as geometry.
         EXPECT_TRUE(m.m_wordTable.empty());
         EXPECT_EQ(Text(m.m_geometrySection.name), "");
     }},
    {"WordTableWithNZero",
     [] {
         // The four zero bytes are the Header body written out: two texts of length 0.
         return Chain({{"Header", {0, 0, 0, 0}}, {"Geometry", GeometryBody({}, {}, {9}, 77)}});
     },
     [](const CAbcModel& m)
     {
         EXPECT_EQ(m.m_wordTableCount, 0u);
         // The table holds one word more than its count says, so a count of 0 still brings one
         // word, the 9.
         ASSERT_EQ(m.m_wordTable.size(), 1u);
         EXPECT_EQ(m.m_wordTable[0], 9);
         EXPECT_EQ(m.m_geometryValue, 77u);
         EXPECT_TRUE(m.m_vertices.empty());
     }},
    {"WordTableWithNThree",
     [] {
         return Chain({{"Header", {0, 0, 0, 0}}, {"Geometry", GeometryBody({}, {}, {1, 2, 3, 4})}});
     },
     [](const CAbcModel& m)
     {
         // Four words are stored as a count of 3, and the last of them sits at the index equal to
         // the count.
         EXPECT_EQ(m.m_wordTableCount, 3u);
         ASSERT_EQ(m.m_wordTable.size(), 4u);
         EXPECT_EQ(m.m_wordTable[3], 4);
     }},
    {"AnimationWithoutKeyFramesStillHasTracks",
     []
     {
         Node root = ThreeNodes();
         Animation a = StillAnimation(root, 0);
         // Track 2 belongs to the root's second child and is expected back at
         // rootTrack.children[1]. The scale is stored once per track, so it has to arrive without
         // any keyframe.
         a.tracks[2].scale = {7, 8, 9};
         return Chain({{"Header", HeaderBody()},
                       {"Nodes", NodesBody(root)},
                       {"Animation", AnimationBody({a})}});
     },
     [](const CAbcModel& m)
     {
         ASSERT_EQ(m.m_animationCount, 1u);
         const AbcAnimation& a = m.m_animations[0];
         EXPECT_EQ(a.keyFrameCount, 0u);
         EXPECT_TRUE(a.keyFrames.empty());
         ASSERT_EQ(a.rootTrack.childCount, 2u);
         EXPECT_TRUE(a.rootTrack.transforms.empty());
         EXPECT_EQ(a.rootTrack.children[1].vertexScale.y, 8);
         // Compares addresses: the node points into the model's own animation and holds no copy.
         // Such a pointer is good only as long as that animation stays where it is.
         EXPECT_EQ(m.m_rootNode.children[1].track, &a.rootTrack.children[1]);
     }},
    {"TwoAnimationsLeaveTracksOfTheSecond",
     []
     {
         Node root = ThreeNodes();
         Animation a = StillAnimation(root, 2, "walk");
         Animation b = StillAnimation(root, 1, "run");
         // The same node gets x = 1 in the first animation and x = 2 in the second, so the value
         // shows whose track is being looked at.
         a.tracks[1].transforms[0].position = {1, 0, 0};
         b.tracks[1].transforms[0].position = {2, 0, 0};
         return Chain({{"Header", HeaderBody()},
                       {"Nodes", NodesBody(root)},
                       {"Animation", AnimationBody({a, b})}});
     },
     [](const CAbcModel& m)
     {
         ASSERT_EQ(m.m_animationCount, 2u);
         EXPECT_EQ(Text(m.m_animations[0].name), "walk");
         EXPECT_EQ(m.m_animations[0].keyFrames.size(), 2u);
         EXPECT_EQ(m.m_animations[0].rootTrack.children[0].transforms[0].position.x, 1);
         // Both animations keep their own tracks, but a node has a single track pointer, and after
         // loading it points to the last animation's.
         EXPECT_EQ(m.m_rootNode.children[0].track, &m.m_animations[1].rootTrack.children[0]);
         EXPECT_EQ(m.m_rootNode.children[0].track->transforms[0].position.x, 2);
     }},
    {"ThreeAnimationsWithAnimDims",
     []
     {
         Node root = ThreeNodes();
         // The animations have 1, 0 and 3 keyframes. The empty one stands in the middle, so
         // reading it wrongly would upset the third animation and the dimensions after it.
         return Chain(
             {{"Header", HeaderBody()},
              {"Nodes", NodesBody(root)},
              {"Animation", AnimationBody({StillAnimation(root, 1), StillAnimation(root, 0),
                                           StillAnimation(root, 3)})},
              {"AnimDims", AnimDimsBody({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}})}});
     },
     [](const CAbcModel& m)
     {
         ASSERT_EQ(m.m_animDims.size(), 3u);
         EXPECT_EQ(m.m_animDims[2].x, 3);
         EXPECT_EQ(m.m_animations[2].keyFrameCount, 3u);
     }},
    {"AnimDimsWithoutAnimationReadsOnlyItsHeader",
     [] {
         // The section has no count of its own: one entry is due for each animation. Without
         // animations an empty body is therefore complete.
         return Chain({{"Header", HeaderBody()}, {"AnimDims", {}}});
     },
     [](const CAbcModel& m)
     {
         EXPECT_EQ(Text(m.m_animDimsSection.name), "AnimDims");
         EXPECT_TRUE(m.m_animDims.empty());
     }},
    {"AnimationWithoutNodesHasOneTrack",
     []
     {
         // Without a Nodes section the tree is the bare root, so each animation brings exactly one
         // track.
         Node root;
         return Chain(
             {{"Header", HeaderBody()}, {"Animation", AnimationBody({StillAnimation(root, 2)})}});
     },
     [](const CAbcModel& m)
     {
         EXPECT_EQ(m.CountNodes(), 1u);
         EXPECT_EQ(m.m_animations[0].rootTrack.childCount, 0u);
         EXPECT_EQ(m.m_rootNode.track, &m.m_animations[0].rootTrack);
     }},
    {"TextsKeepZeroBytes",
     []
     {
         // The lengths are passed explicitly, since a string built from the literal alone would
         // end at its first zero byte.
         return Chain({{"Header", HeaderBody(std::string("ab\0de", 5), "")},
                       {std::string("Nod\0es", 6), NodesBody({})}});
     },
     [](const CAbcModel& m)
     {
         // The stored length counts the zero byte: a, b, 0, d and e make 5.
         EXPECT_EQ(m.m_headerText1.length, 5);
         EXPECT_EQ(Text(m.m_headerText1), std::string("ab\0de", 5));
         // Read as a C string, the same text ends at the zero byte, so code that needs all of it
         // must go by the length.
         EXPECT_STREQ(m.m_headerText1.text.GetString(), "ab");
         // A name read up to its zero byte is "Nod", which is no known section.
         EXPECT_EQ(m.m_nodesOffset, 0);
     }},
};

class LayoutTest : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(LayoutTest, LoadsAsTheLayoutSays)
{
    CAbcModel model;
    // A refused file throws here, which fails the test before the check runs.
    LoadBytes(model, GetParam().file(), std::string(GetParam().name) + ".abc");
    GetParam().check(model);
}

INSTANTIATE_TEST_SUITE_P(Files, LayoutTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LayoutCase>& info)
                         { return info.param.name; });

TEST(AbcModel, CountNodesCountsTheWholeTree)
{
    Node root;
    root.children.resize(2);
    root.children[0].children.resize(3);
    CAbcModel model;
    LoadBytes(model, Chain({{"Header", HeaderBody()}, {"Nodes", NodesBody(root)}}));
    // The root, its two children and three grandchildren: 1 + 2 + 3 = 6.
    EXPECT_EQ(model.CountNodes(), 6u);
    // The child count covers direct children only, unlike CountNodes.
    EXPECT_EQ(model.m_rootNode.children[0].childCount, 3u);
}

// Serialize works in the loading direction only: given a storing archive, it neither fills the
// model nor writes to the file.
TEST(AbcModel, StoringArchiveChangesNothing)
{
    const std::string path = WriteTempFile(Chain({{"Header", HeaderBody("t")}}), "store.abc");
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
    CAbcModel model;
    CArchive archive(&file, CArchive::store);
    model.Serialize(archive);
    // The file holds a first text of one letter, so a length of 0 shows that nothing was read.
    EXPECT_EQ(model.m_headerText1.length, 0);
    EXPECT_EQ(file.GetPosition(), 0u);
}

TEST(AbcModel, ResetGivesAnEmptyModelForTheNextLoad)
{
    Node root;
    root.children.resize(2);
    CAbcModel model;
    Model file;
    file.root = root;
    file.animations = {StillAnimation(root, 1)};
    file.animDims = {{1, 2, 3}};
    LoadBytes(model, file.Build());
    ASSERT_EQ(model.CountNodes(), 3u);
    model.Reset();
    // The second file has only a Header, so a node, animation or dimension found afterwards could
    // only be left over from the first.
    LoadBytes(model, Chain({{"Header", HeaderBody()}}));
    EXPECT_EQ(model.CountNodes(), 1u);
    EXPECT_EQ(model.m_animationCount, 0u);
    // The root's track pointed into the first file's animation, so it must be cleared together
    // with the animations.
    EXPECT_EQ(model.m_rootNode.track, nullptr);
    EXPECT_TRUE(model.m_animDims.empty());
    EXPECT_EQ(model.m_nodesOffset, 0);
}

} // namespace

// LoadUnbaked leaves the vertices as the file gives them, not moved by the animation's transforms.
TEST(AbcModel, LoadUnbakedKeepsPositionsAsRead)
{
    Model file;
    file.vertices = {{{1, 2, 3}, {}, 0}};
    file.animations = {StillAnimation(file.root, 1)};
    // The offset makes a moved vertex visible: 1 plus 10 would give 11, while the position as read
    // is 1.
    file.animations[0].tracks[0].transforms[0].position = {10, 0, 0};
    const std::string path = WriteTempFile(file.Build(), "unbaked.abc");
    CFile in;
    ASSERT_TRUE(in.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
    // Declared after the file, so it is destroyed before the file it works on.
    CArchive archive(&in, CArchive::load);
    CAbcModel model;
    model.LoadUnbaked(archive);
    EXPECT_EQ(model.m_vertices[0].position.x, 1);
    EXPECT_EQ(model.m_animations[0].rootTrack.transforms[0].position.x, 10);
}

TEST(AbcModel, SerializeThroughTheFrameworkBaseLoads)
{
    const std::string path = WriteTempFile(Chain({{"Header", HeaderBody("via base")}}), "base.abc");
    CFile in;
    ASSERT_TRUE(in.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
    CArchive archive(&in, CArchive::load);
    CAbcModel model;
    // Calling through the base class reaches the model's loader only if its Serialize overrides
    // the virtual one. A changed signature would leave the text empty.
    CObject& object = model;
    object.Serialize(archive);
    EXPECT_EQ(Text(model.m_headerText1), "via base");
}
