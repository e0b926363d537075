// Damaged files are refused with an error that names where, and leave an empty model behind.
#include "tests/support/LoadHelpers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fixture;

namespace
{

// A file with every kind of record and no slack: its last body ends at the last byte.
Model TightModel()
{
    // The tree is finished before StillAnimation is given it, because an animation's tracks follow
    // the nodes.
    Model m;
    m.text1 = "tight";
    m.text2 = "ab";
    m.root = {"root", 0, {5, 6}, {}, {}, {}, 1};
    m.root.children.push_back({"arm", 1, {7}, {}, {}, {}, 0});
    m.root.children[0].children.push_back({"hand", 2, {}, {}, {}, {}, 0});
    m.vertices = {
        {{0, 0, 0}, {1, 2, 3}, 0}, {{1, 0, 0}, {0, 0, 127}, 1}, {{0, 1, 0}, {0, 0, 0}, 2}};
    Triangle t;
    t.corners[0] = 0;
    t.corners[1] = 1;
    t.corners[2] = 2;
    m.triangles = {t, t};
    Animation a = StillAnimation(m.root, 2, "one");
    a.keyFrames[1].text = "kf";
    m.animations = {a, StillAnimation(m.root, 1, "two")};
    // One entry for each of the two animations. These 24 bytes are the end of the file, which the
    // offset test below relies on.
    m.animDims = {{1, 1, 1}, {2, 2, 2}};
    return m;
}

// What a refused load must leave: no counts, no lists and no section offsets from the part that
// was read before the error.
void ExpectEmpty(const CAbcModel& m)
{
    EXPECT_EQ(m.m_triangleCount, 0u);
    EXPECT_EQ(m.m_vertexCount, 0u);
    EXPECT_TRUE(m.m_vertices.empty());
    // The root node is a member of the model, so an empty tree still counts as one node.
    EXPECT_EQ(m.CountNodes(), 1u);
    EXPECT_EQ(m.m_animationCount, 0u);
    EXPECT_TRUE(m.m_animations.empty());
    EXPECT_EQ(m.m_rootNode.track, nullptr);
    EXPECT_EQ(m.m_headerOffset, 0);
    EXPECT_EQ(m.m_animDimsOffset, 0);
}

TEST(DamagedFile, EveryTruncationOfATightFileIsRefused)
{
    const Bytes whole = TightModel().Build();
    {
        // The uncut file has to load first; otherwise the refusals below could come from a bad
        // fixture and would prove nothing about the cuts.
        CAbcModel model;
        LoadBytes(model, whole, "tight.abc");
        ASSERT_EQ(model.m_animDims.size(), 2u) << "the uncut file loads";
    }
    // Runs from the empty file to the file short of one byte. Since nothing follows the last body,
    // even that last cut takes away a byte the loader needs.
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
    {
        CAbcModel model;
        const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(LoadBytes(model, part, "cut.abc"), CAbcFileError) << "cut at " << cut;
        ExpectEmpty(model);
    }
}

struct DamageCase
{
    // Used as the test's name as well as the file's, so it must be unique and made of letters,
    // digits and underscores.
    const char* name;
    // Called when the test runs, so the bytes are not built while the table is set up.
    std::function<Bytes()> file;
    const char* message; // a part of the error's words
};

// Overwrites four bytes of a copy, lowest byte first: -2 is stored as FE FF FF FF. There is no
// range check, so `at` must leave room for four bytes.
Bytes WithS32(Bytes bytes, std::size_t at, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    return bytes;
}

// Builds a chain of single children with `levels` nodes in all, the root included: 3 gives the
// root, its child and its grandchild.
Bytes DeepTree(int levels)
{
    Node root;
    Node* node = &root;
    for (int i = 1; i < levels; ++i)
    {
        // Each child list is sized once and never grows again, so the pointer taken into it stays
        // valid.
        node->children.resize(1);
        node = &node->children[0];
    }
    return Chain({{"Header", HeaderBody()}, {"Nodes", NodesBody(root)}});
}

// The first header's `next` sits right after the name "Header".
constexpr std::size_t kFirstNext = 8;

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Each message is searched for inside the error's text, so a row may give just the part that
// matters to it.
const DamageCase kDamage[] = {
    {"TextFile", [] { return Text("Hello, this is a text file.\nIt has lines.\n"); },
     "not an ABC file: the first section's name is not printable text"},
    {"PngPicture",
     [] {
         // Read as a section header, the first two bytes would be a name length of 0x5089, or
         // 20617, with 14 bytes left. The expected words still speak of the name, not of its
         // length.
         return Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
     },
     "not an ABC file: the first section's name is not printable text"},
    {"FirstNameWithAByteAbove0x7F",
     [] {
         return Chain({{"Head\xE9r", HeaderBody()}});
     },
     "not an ABC file: the first section's name is not printable text"},
    {"CutInTheFirstName", [] { return Text(std::string("\x06\0Hea", 5)); },
     "the file announces 6 text bytes of at least 1 bytes each at offset 2"},
    {"CutBeforeTheFirstNext", [] { return Text(std::string("\x06\0Header\xFF", 9)); },
     "the file ends at offset 9"},
    {"PiecesNameShownEscaped",
     [] {
         // The Header section takes 16 bytes: 2 for the name's length, 6 letters, 4 for `next` and
         // 4 for two empty texts. The second name has 9 bytes after its 2 length bytes, so its
         // `next` lies at 16 + 11.
         return WithS32(Chain({{"Header", HeaderBody()}, {"Bad\nName\xE9", {}}}), 16 + 11, 4000);
     },
     "the section \"Bad\\x0AName\\xE9\" at offset 16 points to offset 4000"},
    {"ChainPointsBackToItself",
     [] {
         return WithS32(Chain({{"Header", HeaderBody()}, {"Nodes", NodesBody({})}}), kFirstNext, 0);
     },
     "not an ABC file: the first section points to offset 0, inside its own header of 12 bytes"},
    {"ChainLoopsBetweenTwoSections",
     []
     {
         // The second section starts at 16 and "Extra" has 5 letters, so its `next` lies at 16 +
         // 7. Pointing it to 0 leads back to the first section.
         Bytes b = Chain({{"Header", HeaderBody()}, {"Extra", {}}});
         return WithS32(b, 16 + 7, 0);
     },
     "already reached"},
    {"ChainPointsPastTheEnd",
     []
     {
         return WithS32(Chain({{"Header", HeaderBody()}, {"Nodes", NodesBody({})}}), kFirstNext,
                        100000);
     },
     "outside the file"},
    {"ChainPointsBeforeTheStart",
     [] {
         // A `next` of -1 ends the chain, so -2 is the nearest negative value that has to be
         // refused.
         return WithS32(Chain({{"Header", HeaderBody()}, {"Nodes", NodesBody({})}}), kFirstNext,
                        -2);
     },
     "not an ABC file: the first section points to offset -2"},
    {"SecondSectionPointsBeforeTheStart",
     [] {
         // The same -2 as above, but after a good first section: the file now counts as damaged
         // and no longer as something other than an ABC file.
         return WithS32(Chain({{"Header", HeaderBody()}, {"Extra", {}}}), 16 + 7, -2);
     },
     "outside the file"},
    {"TriangleNamesAMissingVertex",
     []
     {
         // Three vertices are numbered 0 to 2, so 3 is the first number out of range.
         Triangle t;
         t.corners[2] = 3;
         return Chain({{"Header", HeaderBody()}, {"Geometry", GeometryBody({t}, {{}, {}, {}})}});
     },
     "Geometry section, triangle 0: corner 2 names vertex 3"},
    {"TriangleCountLargerThanTheFile",
     []
     {
         // The body stops right after the count, so not one of the announced triangles is there.
         CWriter w;
         w.Vec({}).Vec({}).U32(0).U16(0).U32(0xFFFFFFFF);
         return Chain({{"Header", HeaderBody()}, {"Geometry", w.bytes()}});
     },
     "announces 4294967295 triangles"},
    {"ChildCountLargerThanTheFile",
     []
     {
         CWriter w;
         w.Vec({}).Vec({}).Text("").U16(0).U8(0).U32(0).U32(0x40000000);
         return Chain({{"Header", HeaderBody()}, {"Nodes", w.bytes()}});
     },
     "child nodes"},
    {"KeyFrameCountOverflowingTheTracks",
     []
     {
         // With a count this large, keyframes times their size no longer fits in 32 bits. The 64
         // zero bytes give a wrapped, small product something to read, so the count itself has to
         // be refused.
         CWriter w;
         w.U32(1).Text("a").S32(0).Vec({}).Vec({}).U32(0xFFFFFFFF).Raw(Bytes(64, 0));
         return Chain({{"Header", HeaderBody()}, {"Animation", w.bytes()}});
     },
     "keyframes"},
    {"TreeDeeperThanTheLimit", [] { return DeepTree(CAbcModel::kMaxTreeDepth + 1); },
     "deeper than 1024 levels"},
};

class DamageTest : public testing::TestWithParam<DamageCase>
{
};

// Bytes that begin no ABC file are told apart from a damaged one by the error's kind as well.
TEST(DamagedFile, NotAnAbcFileHasAKindOfItsOwn)
{
    CAbcModel model;
    const std::string text = "plain text\n";
    try
    {
        LoadBytes(model, Bytes(text.begin(), text.end()), "text.abc");
        // ADD_FAILURE lets the test go on to the second file, where FAIL would return at once.
        ADD_FAILURE() << "the file loaded";
    }
    catch (const CAbcFileError& error)
    {
        EXPECT_EQ(error.GetKind(), CAbcFileError::Kind::NotAnAbc);
        EXPECT_EQ(error.Where(), "");
    }
    try
    {
        LoadBytes(model, WithS32(Chain({{"Header", HeaderBody()}, {"Extra", {}}}), 16 + 7, -2),
                  "damaged.abc");
        ADD_FAILURE() << "the file loaded";
    }
    catch (const CAbcFileError& error)
    {
        EXPECT_EQ(error.GetKind(), CAbcFileError::Kind::Damaged);
    }
}

TEST_P(DamageTest, IsRefusedWithItsReason)
{
    CAbcModel model;
    try
    {
        // An exception of another type is not caught below and fails the test as well.
        LoadBytes(model, GetParam().file(), std::string(GetParam().name) + ".abc");
        ADD_FAILURE() << "the file loaded";
    }
    catch (const CAbcFileError& error)
    {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
    }
    // Placed after the catch block, so the model is checked whether or not the load was refused.
    ExpectEmpty(model);
}

INSTANTIATE_TEST_SUITE_P(Files, DamageTest, testing::ValuesIn(kDamage),
                         [](const testing::TestParamInfo<DamageCase>& info)
                         { return info.param.name; });

TEST(DamagedFile, TreeAtTheDepthLimitLoads)
{
    CAbcModel model;
    // The deepest tree allowed, 1024 levels; the table above refuses 1025. With one node a level,
    // the node count equals the depth.
    LoadBytes(model, DeepTree(CAbcModel::kMaxTreeDepth), "deep.abc");
    EXPECT_EQ(model.CountNodes(), CAbcModel::kMaxTreeDepth);
}

TEST(DamagedFile, MessageNamesSectionRecordAndOffset)
{
    Bytes b = TightModel().Build();
    b.resize(b.size() - 1);
    CAbcModel model;
    try
    {
        LoadBytes(model, b, "short.abc");
        FAIL() << "the file loaded";
    }
    catch (const CAbcFileError& error)
    {
        // Two vectors of 12 bytes were due, one byte is missing.
        EXPECT_EQ(std::string(error.what()),
                  "AnimDims section, dimensions: the file announces 2 animation dimensions of at "
                  "least 12 bytes each at offset " +
                      std::to_string(b.size() - 23) + ", but only 23 bytes are left");
        // The offset is where the dimensions begin, not where the bytes run out: 23 of their 24
        // bytes are left, so it lies 23 before the end of the cut file.
        EXPECT_EQ(error.Offset(), b.size() - 23);
    }
}

} // namespace
