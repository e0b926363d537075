// The --info report on files whose chains are unusual or broken: each section as it stands, what
// the loader makes of it, and the import's verdict.
#include "tools/abcimport/info/AbcInfo.h"
#include "tests/fixtures/AbcFixture.h"
#include "tests/fixtures/LtaFixture.h"
#include "tests/fixtures/PiecesSampleModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <sstream>

using namespace fixture;

namespace
{

// Checks the report that InspectAbcFile makes of a model file, as a structure and in the forms of
// WriteInfoText and WriteInfoJson. The tests build bytes with the fixtures, sometimes damage them,
// write them to a temporary file and inspect that. A table of ChainCase entries drives
// ChainReportTest, whose two tests compare the section chain and the verdict with the structure
// and with the JSON. The later tests take one subject at a time: node ownership, track layout,
// files with pieces, joints, long node chains and LTA text. Loading and importing are judged
// apart, so a file can load and still be refused.
struct ExpectedSection
{
    std::string name;
    // Where the section's header begins, in bytes from the start of the file.
    std::uint64_t offset;
    // The offset as stored in the section, even when it is wrong; -1 ends the chain.
    std::int32_t next;
    // The section the loader takes it for; empty when the loader passes it over.
    std::string readAs;
};

// One file and the report it must give. The chain, the loading and the import have separate
// expectations, because they can fail separately: a chain can be whole while a body is cut short,
// and a model that loads can be too large to import.
struct ChainCase
{
    // Also used as the test's name suffix and the temporary file's name, so it must be unique and
    // hold only letters, digits and underscores.
    const char* name;
    // A function rather than finished bytes, so a file is built when its test runs and not while
    // the table is set up.
    std::function<Bytes()> file;
    std::vector<ExpectedSection> chain;
    const char* chainProblem; // a part of it; empty when the chain is whole
    // Whether the loader produces a model, of either kind; the import may still refuse it.
    bool loads;
    const char* refusal; // the start of it; empty when the import takes the file
};

// Overwrites four bytes in place, in the host's byte order; at + 4 must lie within the bytes. The
// cases use it to bend a section's link to the next one. That link follows a two-byte length and
// the name, so it is at 2 + 6 = 8 in "Header" and at 2 + 8 = 10 within "Geometry".
void PutS32(Bytes& bytes, std::size_t at, std::int32_t value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}

// Header (texts "a", "b": 18 bytes in all), an unknown section with a gap of 5 bytes after its
// body (19 bytes), then two Geometry sections of 56 bytes each, the second named in capitals.
std::vector<Section> UnusualSections()
{
    // The offsets follow from the sizes: 0, then 18, then 18 + 19 = 37, then 37 + 56 = 93, and the
    // file ends at 149. The cases below rely on these numbers, so a change here has to be carried
    // over to them.
    return {{"Header", HeaderBody("a", "b")},
            {"Extra", {1, 2, 3}, 5},
            {"Geometry", GeometryBody({}, {})},
            {"GEOMETRY", GeometryBody({}, {})}};
}

// The version-12 sample's sections, each read as its name says.
const std::vector<ExpectedSection> kPiecesChain = {{"Header", 0, 181, "Header"},
                                                   {"Pieces", 181, 5498, "Pieces"},
                                                   {"Nodes", 5498, 5990, "Nodes"},
                                                   {"ChildModels", 5990, 6310, "ChildModels"},
                                                   {"Animation", 6310, 7145, "Animation"},
                                                   {"Sockets", 7145, 7205, "Sockets"},
                                                   {"AnimBindings", 7205, -1, "AnimBindings"}};

// Copies entries of kPiecesChain while it is initialised, so it must stay below it in this file.
// In the first case the section names match without regard to case, and of two Geometry sections
// the last is the one read; the earlier one is listed with no reading.
const ChainCase kCases[] = {
    {"UnknownDuplicateAndGap",
     [] { return Chain(UnusualSections()); },
     {{"Header", 0, 18, "Header"},
      {"Extra", 18, 37, ""},
      {"Geometry", 37, 93, ""},
      {"GEOMETRY", 93, -1, "Geometry"}},
     "",
     true,
     ""},
    {"NextOutsideTheFile",
     []
     {
         Bytes bytes = Chain(UnusualSections());
         // Byte 8 holds the Header's link. The file has 149 bytes, so 1000 leads out of it and the
         // chain ends after one entry.
         PutS32(bytes, 8, 1000);
         return bytes;
     },
     {{"Header", 0, 1000, "Header"}},
     "outside the file",
     false,
     "Damaged file: "},
    {"ChainComesBack",
     []
     {
         Bytes bytes = Chain(UnusualSections());
         // The last section's link now leads back to "Extra" at 18. The walk must notice that it
         // has been there, list each section once and stop, rather than go round for ever.
         PutS32(bytes, 93 + 10, 18);
         return bytes;
     },
     {{"Header", 0, 18, "Header"},
      {"Extra", 18, 37, ""},
      {"Geometry", 37, 93, ""},
      {"GEOMETRY", 93, 18, "Geometry"}},
     "already reached",
     false,
     "Damaged file: "},
    {"GeometryCutShort",
     []
     {
         Bytes bytes = Chain({{"Header", HeaderBody()}, {"Geometry", GeometryBody({}, {})}});
         // The Geometry header at 16 is intact, so the chain is whole; its body loses the last ten
         // bytes, so it is the loading that fails.
         bytes.resize(bytes.size() - 10);
         return bytes;
     },
     {{"Header", 0, 16, "Header"}, {"Geometry", 16, -1, "Geometry"}},
     "",
     false,
     "Damaged file: "},
    {"GeometryAtOffsetZeroIsAbsent",
     [] {
         // With no Header before it, the Geometry section begins at 0, an offset the loader treats
         // as no section at all. The file still loads and is imported.
         return Chain({{"Geometry", GeometryBody({}, {})}});
     },
     {{"Geometry", 0, -1, ""}},
     "",
     true,
     ""},
    {"TooManyTriangles",
     []
     {
         Model model;
         model.vertices.resize(1);
         // The file is well formed and loads; it is the import that refuses this number of faces.
         model.triangles.resize(16385);
         model.animations = {StillAnimation(model.root, 1)};
         return model.Build();
     },
     // Header 12 + 11; Geometry 14 + 42 + 2 + 33 x 16385 + 20; Nodes 11 + 41; Animation 15 + 4 +
     // 39 + 30 (one keyframe) + 52 (one track).
     {{"Header", 0, 23, "Header"},
      {"Geometry", 23, 540804, "Geometry"},
      {"Nodes", 540804, 540856, "Nodes"},
      {"Animation", 540856, 540996, "Animation"},
      {"AnimDims", 540996, -1, "AnimDims"}},
     "",
     true,
     "Too many faces (16385) or vertices (1)."},
    {"Version12", [] { return pieces::PiecesSampleModel().Build(); }, kPiecesChain, "", true, ""},
    {"Version12CutInItsPieces",
     []
     {
         Bytes bytes = pieces::PiecesSampleModel().Build();
         // Byte 3000 lies inside Pieces, which runs from 181 to 5498. Its link to 5498 is
         // therefore outside the file, and the sections after it are not reached.
         bytes.resize(3000);
         return bytes;
     },
     {kPiecesChain[0], kPiecesChain[1]},
     "outside the file",
     false,
     "Damaged file: "},
    {"Version13",
     []
     {
         pieces::Model model = pieces::PiecesSampleModel();
         // The layout stays that of version 12, so the chain is listed in full; the version number
         // alone makes the loader refuse.
         model.version = 13;
         return model.Build();
     },
     kPiecesChain, "", false, "ABC version 13 is not supported: "},
};

// Prints the case's name in GoogleTest's messages; the functions and lists inside would not be
// readable.
void PrintTo(const ChainCase& c, std::ostream* out)
{
    *out << c.name;
}

// An empty fixture that lets the two tests below run over the same table.
class ChainReportTest : public testing::TestWithParam<ChainCase>
{
};

TEST_P(ChainReportTest, ReportsTheChainAsItIsAndTheVerdict)
{
    const ChainCase& c = GetParam();
    const AbcInfo info = InspectAbcFile(WriteTempFile(c.file(), std::string(c.name) + ".abc"));
    // Stops the test on a different count, because the loop indexes both lists by the same number.
    ASSERT_EQ(info.chain.size(), c.chain.size());
    for (std::size_t i = 0; i < c.chain.size(); ++i)
    {
        EXPECT_EQ(info.chain[i].name, c.chain[i].name) << i;
        EXPECT_EQ(info.chain[i].offset, c.chain[i].offset) << i;
        EXPECT_EQ(info.chain[i].next, c.chain[i].next) << i;
        EXPECT_EQ(info.chain[i].readAs, c.chain[i].readAs) << i;
        // A section has a note exactly when it is not read, so the report explains every one it
        // passes over.
        EXPECT_EQ(info.chain[i].readAs.empty(), !info.chain[i].note.empty()) << i;
    }
    if (*c.chainProblem)
        EXPECT_NE(info.chainProblem.find(c.chainProblem), std::string::npos) << info.chainProblem;
    else
        EXPECT_EQ(info.chainProblem, "");
    // A version-6 file fills model and a later one fills pieces; either counts as loaded.
    EXPECT_EQ(info.model.has_value() || info.pieces.has_value(), c.loads) << info.loadProblem;
    EXPECT_EQ(info.loadProblem.empty(), c.loads);
    EXPECT_EQ(info.imports, *c.refusal == '\0');
    // With 0 as its position, rfind tries the start of the text alone, so this compares the
    // beginning and leaves the details after it open.
    EXPECT_EQ(info.refusal.rfind(c.refusal, 0), 0u) << info.refusal;
}

// The JSON form shows each section as the table gives it: in the chain array, two levels in.
TEST_P(ChainReportTest, JsonListsTheSameSections)
{
    const ChainCase& c = GetParam();
    std::ostringstream out;
    WriteInfoJson(InspectAbcFile(WriteTempFile(c.file(), std::string(c.name) + ".abc")), out);
    const std::string json = out.str();
    // Searching on from the end of the last match makes the order of the sections count, and keeps
    // two entries with alike text apart.
    std::size_t from = 0;
    for (const ExpectedSection& section : c.chain)
    {
        const std::string readAs = section.readAs.empty() ? "null" : "\"" + section.readAs + "\"";
        // The entry is matched with its line breaks and indentation, so a change in the JSON's
        // layout or in the order of its fields fails here. The closing comma is there because the
        // note comes next.
        const std::string entry = "{\n      \"name\": \"" + section.name +
                                  "\",\n      \"offset\": " + std::to_string(section.offset) +
                                  ",\n      \"next\": " + std::to_string(section.next) +
                                  ",\n      \"readAs\": " + readAs + ",";
        const std::size_t at = json.find(entry, from);
        EXPECT_NE(at, std::string::npos) << entry << "\nin\n" << json;
        // After a miss the search stays where it was, so one wrong entry does not make the
        // following ones fail too.
        from = at == std::string::npos ? from : at + entry.size();
    }
    EXPECT_NE(json.find(std::string("\"imports\": ") + (*c.refusal ? "false" : "true")),
              std::string::npos);
}

// Names each test after its case, so the output shows "ChainComesBack" rather than a number.
INSTANTIATE_TEST_SUITE_P(Chains, ChainReportTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AbcInfo, NodesOwnTheirVerticesAndTheTrianglesWhollyTheirs)
{
    Model model;
    model.root.children = {{"arm", 1, {}, {}, {}, {}, 0}, {"far", 300, {}, {}, {}, {}, 0}};
    // Vertices 1 to 3 go to the arm. Vertices 0 and 4 keep the default node, the root, which gives
    // the counts 3 and 2 below.
    model.vertices.resize(5);
    for (int v : {1, 2, 3})
        model.vertices[v].nodeIndex = 1;
    // One triangle of the arm, one across root and arm.
    model.triangles.resize(2);
    model.triangles[0].corners[0] = 1, model.triangles[0].corners[1] = 2;
    model.triangles[0].corners[2] = 3;
    // The third corner keeps its default. With corners in two nodes, the triangle counts for
    // neither, so the root has no triangle although it has a vertex in this one.
    model.triangles[1].corners[0] = 0, model.triangles[1].corners[1] = 1;
    model.animations = {StillAnimation(model.root, 2, "walk")};
    model.animDims = {{1, 2, 3}};
    const AbcInfo info = InspectAbcFile(WriteTempFile(model.Build(), "owned.abc"));
    ASSERT_TRUE(info.model) << info.loadProblem;
    const InfoNode& root = info.model->root;
    EXPECT_EQ(root.vertices, 2u);
    EXPECT_EQ(root.triangles, 0u);
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].vertices, 3u);
    EXPECT_EQ(root.children[0].triangles, 1u);
    EXPECT_EQ(root.children[1].index, 300);
    EXPECT_EQ(root.children[1].vertices, 0u) << "an index above 255 matches no vertex";
    ASSERT_EQ(info.model->animations.size(), 1u);
    EXPECT_EQ(info.model->animations[0].name, "walk");
    EXPECT_EQ(info.model->animations[0].keyFrames, 2u);
    EXPECT_EQ(info.model->animDims.size(), 1u);
    EXPECT_TRUE(info.imports);
}

TEST(InfoReport, JsonShowsTheChainAndNamesAsUtf8)
{
    // The quote in the second name shows that the JSON escapes it, and the byte 0xE9 in the
    // Header's text that it comes out as the two bytes C3 A9. The unknown section is the last,
    // hence its next of -1.
    Bytes bytes = Chain({{"Header", HeaderBody("caf\xE9", "")}, {"Od\"d", {}}});
    const AbcInfo info = InspectAbcFile(WriteTempFile(bytes, "json.abc"));
    std::ostringstream out;
    WriteInfoJson(info, out);
    const std::string json = out.str();
    // Header: 12 bytes of section header, 6 + 2 of texts, so the unknown section begins at 20.
    EXPECT_NE(json.find(R"("name": "Od\"d",
      "offset": 20,
      "next": -1,
      "readAs": null,
      "note": "unknown section, passed over")"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"text1\": \"caf\xC3\xA9\""), std::string::npos) << json;
    // An unknown section, and a file without any Geometry, are no reason to refuse the import.
    EXPECT_NE(json.find("\"imports\": true"), std::string::npos) << json;
}

TEST(InfoReport, TextOfADamagedFileStillShowsTheChain)
{
    Bytes bytes = Chain(UnusualSections());
    // The Header's link leads out of the file, as in the case NextOutsideTheFile.
    PutS32(bytes, 8, 1000);
    std::ostringstream out;
    WriteInfoText(InspectAbcFile(WriteTempFile(bytes, "damaged.abc")), out);
    const std::string text = out.str();
    // The four checks follow the report from top to bottom: the section that could be read, the
    // place where the chain stops, the failed loading and the refusal. Damage must not cut the
    // report short.
    EXPECT_NE(text.find("\"Header\", read as Header"), std::string::npos) << text;
    EXPECT_NE(text.find("the chain stops: "), std::string::npos) << text;
    EXPECT_NE(text.find("The model cannot be loaded: "), std::string::npos) << text;
    EXPECT_NE(text.find("Import: refused: Damaged file: "), std::string::npos) << text;
}

TEST(InfoReport, NamesTheTrackLayoutAndTheVertexAnimatedNodes)
{
    Model model;
    // The list {4, 5} marks two vertices of this node as animated by frames.
    model.root.children = {{"face", 1, {4, 5}, {}, {}, {}, 0}};
    model.animations = {StillAnimation(model.root, 2, "talk"),
                        StillAnimation(model.root, 1, "nod")};
    // Three bytes a vertex, two vertices, two keyframes: 12 bytes. The one-keyframe animation
    // below needs 3 * 2 * 1 = 6. Track 1 belongs to "face", as track 0 is the root's.
    model.animations[0].tracks[1].frames = Bytes(3 * 2 * 2, 7);
    model.animations[1].tracks[1].frames = Bytes(3 * 2 * 1, 9);
    std::ostringstream framed;
    WriteInfoText(InspectAbcFile(WriteTempFile(model.Build(), "framed.abc")), framed);
    EXPECT_NE(framed.str().find("Track layout: vertex frames, after the transforms\n"
                                "  vertex-animated node \"face\": 2 vertices, keyframes per "
                                "animation: 2 1\n"),
              std::string::npos)
        << framed.str();

    // Marking the track of one animation is enough for the report to call the file's layout
    // interleaved.
    model.animations[0].tracks[1].interleaved = true;
    std::ostringstream interleaved;
    WriteInfoJson(InspectAbcFile(WriteTempFile(model.Build(), "interleaved.abc")), interleaved);
    EXPECT_NE(interleaved.str().find("\"trackLayout\": \"vertex frames, interleaved\""),
              std::string::npos)
        << interleaved.str();

    // The node still lists its two vertices, but without frames nothing moves them: the layout
    // must be plain and the list of vertex-animated nodes empty.
    for (Animation& animation : model.animations)
        animation.tracks[1].frames.clear();
    const AbcInfo plain = InspectAbcFile(WriteTempFile(model.Build(), "plain.abc"));
    ASSERT_TRUE(plain.model) << plain.loadProblem;
    EXPECT_EQ(plain.model->trackLayout, "plain");
    EXPECT_TRUE(plain.model->vertexAnimated.empty());
    std::ostringstream json;
    WriteInfoJson(plain, json);
    EXPECT_NE(json.str().find("\"trackLayout\": \"plain\""), std::string::npos) << json.str();
}

} // namespace

namespace
{

// The report on a later-version file: the Header, each piece's levels, the tree, and what hangs
// on it, in both forms.
TEST(InfoReport, TellsWhatAPiecesVersionFileHolds)
{
    pieces::Model model = pieces::PiecesSampleModel();
    // The literal is split because "a" and "d" are hex digits too: in one piece, they would be
    // read as part of the escape \xE9.
    model.root.children[0].children[0].name = "h\xE9"
                                              "ad";
    const AbcInfo info = InspectAbcFile(WriteTempFile(model.Build(), "later-info.abc"));
    ASSERT_TRUE(info.pieces) << info.loadProblem;
    std::ostringstream text;
    WriteInfoText(info, text);
    // Each entry is a stretch of the report that must appear word for word, line breaks included.
    // The child model "/base.abc" is expected to be left out, so no file base.abc may lie in the
    // temporary folder.
    for (const char* line :
         {"Version 12\nHeader: keyframes 5, animations 2, nodes 5, pieces 3, childModels 2, "
          "triangles 72, vertices 52, weights 78, lods 2, sockets 1, weightSets 2, strings 11, "
          "stringLengths 127\n  command \"ShadowEnable;NormalRef torso_node 3StGd\", radius 96, "
          "level-of-detail distances 300\n",
          "  \"arms\": texture 0, lod weight 2\n    level 0: 24 triangles, 16 vertices\n"
          "    level 1: 12 triangles, 10 vertices\n",
          "Nodes (5):\n  \"root\" index 0, flags 1\n    \"torso_node\" index 1, flags 0\n"
          "      \"h\xC3\xA9"
          "ad\" index 2, flags 0\n",
          "  \"Blink\": 0 0 2 0 0\n",
          "  the model itself, id 7\n  \"/base.abc\", id 3: left out: no file \"base.abc\" in ",
          "  \"Wave\": 3 keys, 600 ms, interpolation 300 ms, dims 24 53 24\n"
          "    at 300 ms: \"cmd msg wave\"\n",
          "  \"RightHand\" on \"Right_arm_node\": position 0 -24 0, rotation 0 0 0 1\n",
          "Anim bindings (2 blocks):\n  block 0:\n    \"Idle\" at 0 0 0\n"
          "    \"Wave\" at 0 0 0\n  block 1:\n    \"base\" at 0 10 -5\nImport: accepted\n"})
        EXPECT_NE(text.str().find(line), std::string::npos) << line << "\nin\n" << text.str();

    std::ostringstream out;
    WriteInfoJson(info, out);
    const std::string json = out.str();
    // Some values take another form than in the text: the entry for the model itself has null as
    // its file name where the text says so in words.
    for (const char* part :
         {"\"version\": 12,\n    \"header\": {\n      \"keyframes\": 5,",
          "\"name\": \"head_zTex1\",\n        \"textureIndex\": 1,\n        \"lodWeight\": 1,\n"
          "        \"lods\": [\n          {\n            \"triangles\": 12,\n"
          "            \"vertices\": 8\n          },\n          {\n"
          "            \"triangles\": 6,",
          "\"name\": \"Idle\",\n        \"keys\": 2,\n        \"lengthMs\": 500,",
          "\"timeMs\": 500,\n            \"command\": \"FOOTSTEP_KEY 1\"",
          "\"fileName\": null,\n        \"id\": 7",
          "\"name\": \"RightHand\",\n        \"node\": \"Right_arm_node\",",
          "\"animation\": \"base\",", "\"imports\": true"})
        EXPECT_NE(json.find(part), std::string::npos) << part << "\nin\n" << json;
}

// A bind whose values are finite but whose rest, worked out from them, no float holds; a
// version-6 key that is not finite.
TEST(InfoReport, SaysWhyTheJointsAreLeftOutAndTheSkinnedExportRefused)
{
    pieces::Model distant = pieces::PiecesSampleModel();
    // Elements 0, 5 and 10 are the diagonal of the 4x4 matrix, so the root is scaled by 0.01 and
    // its inverse by 100.
    for (const int d : {0, 5, 10})
        distant.root.bind[d] = 0.01f;
    // 1e38 still fits a float, whose largest value is about 3.4e38. Taken relative to the root it
    // becomes 1e38 * 100 = 1e40, which does not, so the fault shows only once the rest transform
    // is worked out.
    distant.root.children[0].bind[3] = 1e38f;
    const AbcInfo info = InspectAbcFile(WriteTempFile(distant.Build(), "distant.abc"));
    // Joints that cannot be used do not stop the import; the meshes come in without them, and the
    // report says why.
    EXPECT_TRUE(info.imports);
    std::ostringstream text;
    WriteInfoText(info, text);
    for (const char* line :
         {"Import: accepted\nJoints: left out: the node \"torso_node\" has a bind matrix or a key "
          "that is not a finite, invertible transform; the meshes are imported without joints\n",
          "Skinned export: refused: the rest transform of node \"torso_node\", worked out from "
          "the bind matrices, holds a value that is not a finite number\n"})
        EXPECT_NE(text.str().find(line), std::string::npos) << line << "\nin\n" << text.str();
    std::ostringstream json;
    WriteInfoJson(info, json);
    for (const char* part : {"\"jointsLeftOut\": \"the node \\\"torso_node\\\" has",
                             "\"skinnedRefusal\": \"the rest transform of node \\\"torso_node\\\""})
        EXPECT_NE(json.str().find(part), std::string::npos) << part << "\nin\n" << json.str();

    Model keyed;
    keyed.root.children = {{"node1", 0, {}, {}, {}, {}, 0}};
    keyed.animations = {StillAnimation(keyed.root, 2, "a")};
    // Track 1 is the child's, and this is its second key, so the keys after the first have to be
    // checked as well.
    keyed.animations[0].tracks[1].transforms[1].position.x = std::numeric_limits<float>::infinity();
    const AbcInfo geometry = InspectAbcFile(WriteTempFile(keyed.Build(), "keyed.abc"));
    EXPECT_TRUE(geometry.imports);
    EXPECT_EQ(geometry.jointsProblem.rfind("the node \"node1\" has a bind matrix or a key", 0), 0u)
        << geometry.jointsProblem;
    // The two answers are independent: here the joints are left out while the skinned export has
    // nothing against the file. In the case above both had a reason.
    EXPECT_EQ(geometry.skinnedProblem, "");

    // The unchanged sample shows that neither reason appears without cause; in the JSON both
    // fields are then present as null.
    const AbcInfo sound =
        InspectAbcFile(WriteTempFile(pieces::PiecesSampleModel().Build(), "sound.abc"));
    EXPECT_EQ(sound.jointsProblem, "");
    EXPECT_EQ(sound.skinnedProblem, "");
    std::ostringstream soundJson;
    WriteInfoJson(sound, soundJson);
    EXPECT_NE(soundJson.str().find("\"jointsLeftOut\": null,\n  \"skinnedRefusal\": null"),
              std::string::npos)
        << soundJson.str();
}

} // namespace

namespace
{

// Version 9 pieces store no level-of-detail weight, so the report shows none rather than the
// loader's default.
TEST(InfoReport, Version9PiecesHaveNoLodWeight)
{
    pieces::Model model = pieces::OneTriangle();
    model.version = 9;
    const AbcInfo info = InspectAbcFile(WriteTempFile(model.Build(), "version9.abc"));
    ASSERT_TRUE(info.pieces) << info.loadProblem;
    std::ostringstream text;
    WriteInfoText(info, text);
    // The line break directly after the texture number matters: a weight, where there is one,
    // would follow on the same line.
    EXPECT_NE(text.str().find("  \"Piece 0\": texture 0\n"), std::string::npos) << text.str();
    std::ostringstream json;
    WriteInfoJson(info, json);
    // The JSON keeps the field and sets it to null, so a reader finds the same fields for every
    // version.
    EXPECT_NE(json.str().find("\"lodWeight\": null"), std::string::npos) << json.str();
}

// A chain of nodes, each the only child of the one before: the report keeps to a few lines per
// node at a bounded indentation, in both forms, where a tree built with a path per node or written
// with its full indentation grew with the square of the chain's length.
TEST(InfoReport, LongNodeChainStaysInProportion)
{
    // The root counts as one of these nodes, so the loop adds 2999 and the last is "n2999", at
    // depth 2999.
    constexpr std::size_t kNodes = 3000;
    pieces::Model model = pieces::OneTriangle();
    // Points at the newest node. It stays valid because each list of children gets a single
    // element and never grows again.
    pieces::Node* last = &model.root;
    for (std::size_t n = 1; n < kNodes; ++n)
    {
        last->children.push_back({"n" + std::to_string(n),
                                  static_cast<std::uint16_t>(n),
                                  0,
                                  pieces::Translation({}),
                                  {}});
        last = &last->children.back();
    }
    // Made from the tree as it now stands, so this has to come after the loop; the entry from
    // OneTriangle was for the tree before it.
    model.childModels = {pieces::SelfEntry(model.root)};
    const AbcInfo info = InspectAbcFile(WriteTempFile(model.Build(), "chain.abc"));
    ASSERT_TRUE(info.pieces) << info.loadProblem;

    std::ostringstream text;
    WriteInfoText(info, text);
    // A limit per node, 360,000 characters in all. Two spaces of indentation for each level would
    // alone come to about nine million.
    EXPECT_LT(text.str().size(), kNodes * 120);
    // A node at depth d is indented by 2 + 2 * d spaces up to depth 32, which gives 66. Deeper
    // nodes stay there and state their depth instead.
    const std::string deepest =
        std::string(66, ' ') + "\"n2999\" index 2999, flags 0, depth 2999\n";
    // The line break in front makes the match cover the whole indentation; without it, a longer
    // one would pass too.
    EXPECT_NE(text.str().find("\n" + deepest), std::string::npos);
    // The deepest node whose indentation still tells its depth, so none is written after its
    // flags.
    EXPECT_NE(text.str().find("\n" + std::string(66, ' ') + "\"n32\" index 32, flags 0\n"),
              std::string::npos);

    std::ostringstream out;
    WriteInfoJson(info, out);
    const std::string json = out.str();
    EXPECT_LT(json.size(), kNodes * 1500);
    // Every node's object is closed: the last node's empty children, then one "]}" pair per node.
    const std::size_t at = json.find("\"name\": \"n2999\"");
    ASSERT_NE(at, std::string::npos);
    const auto closed = std::count(json.begin() + static_cast<std::ptrdiff_t>(at), json.end(), '}');
    // The innermost node closes first and its ancestors after it, so at least one brace for each
    // of the 3000 nodes must follow the last name.
    EXPECT_GE(static_cast<std::size_t>(closed), kNodes);
}

} // namespace

// LTA text has no section chain: the report says it was LTA, with what its reader skipped, and
// the model as compiled.
TEST(InfoReport, SaysAFileWasLtaAndWhatItsReaderSkipped)
{
    const std::string text = fixture::lta::EveryNodeKind();
    const AbcInfo info = InspectAbcFile(WriteTempFile(Bytes(text.begin(), text.end()), "info.lta"));
    EXPECT_TRUE(info.lta);
    EXPECT_TRUE(info.imports);
    // The text is compiled into the same form as a file with pieces, so the rest of the report
    // works on it unchanged.
    ASSERT_TRUE(info.pieces.has_value());
    std::ostringstream lines, json;
    WriteInfoText(info, lines);
    WriteInfoJson(info, json);
    EXPECT_NE(lines.str().find("\nLTA text, read as the engine's tools compile it\n"),
              std::string::npos)
        << lines.str();
    // The heading is left out altogether, not shown above an empty list.
    EXPECT_EQ(lines.str().find("Section chain"), std::string::npos);
    EXPECT_NE(lines.str().find("Read: warning: line 39: a node (frobnicate ...) of a kind the "
                               "reader does not know is skipped\n"),
              std::string::npos)
        << lines.str();
    EXPECT_NE(json.str().find("\"format\": \"lta\""), std::string::npos) << json.str();
    // The JSON carries the same message as the text but without the "warning: " in front, which
    // the closing and opening quotes in this match make sure of.
    EXPECT_NE(json.str().find("\"line 39: a node (frobnicate ...) of a kind the reader does not "
                              "know is skipped\""),
              std::string::npos);
}
