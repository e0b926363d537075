// The ABC writers of both families: files re-saved byte for byte, with what the records do not
// hold (unknown sections, sections read over for later ones, bytes after the records); files
// whose chain runs back or whose Header totals are wrong written as the forward file they load
// as; and the refusals of models the layout cannot hold.
#include "abc/AbcFileOutput.h"
#include "tests/abc/WriterHelpers.h"
#include "tests/fixtures/PiecesChildModel.h"
#include "tests/fixtures/PiecesFixture.h"
#include "tests/fixtures/PiecesSampleModel.h"
#include "tests/fixtures/SampleModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

using namespace fixture;

namespace
{

// Selects the model and writer a case goes through: CAbcModel for Geometry, CAbcPiecesModel for
// Pieces.
enum class Family
{
    Geometry,
    Pieces,
};

struct ReSaveCase
{
    std::string name;
    Family family;
    Bytes bytes;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing case would be shown as a dump of the struct's raw bytes.
void PrintTo(const ReSaveCase& c, std::ostream* out)
{
    *out << c.name;
}

// A file that cannot be opened gives empty bytes and no error, so callers must check the size, as
// the ReSave test does.
Bytes FileBytes(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes ReSavedAs(Family family, const Bytes& bytes)
{
    return family == Family::Pieces ? ReSaved<CAbcPiecesModel>(bytes) : ReSaved<CAbcModel>(bytes);
}

// Words on two nodes, texts with zero bytes, two animations.
Model RichGeometry()
{
    Model m;
    m.text1 = "rich";
    // The explicit length keeps the zero byte and what follows it. Built from the literal alone,
    // the string would stop after the first z.
    m.text2 = std::string("z\0z", 3);
    // The root has two words, the arm one and the hand none. FramedGeometry sizes its frames by
    // these counts, so change them together.
    m.root = {"root", 0, {5, 6}, {}, {}, {}, 1};
    m.root.children.push_back({"arm", 1, {7}, {}, {1, 2, 3}, {4, 5, 6}, 9});
    m.root.children[0].children.push_back({std::string("ha\0nd", 5), 2, {}, {}, {}, {}, 0});
    m.vertices = {{{0, 0, 0}, {1, 2, 3}, 0, 11, 12},
                  {{1, 0, 0}, {0, 0, 127}, 1, 0, 0},
                  {{0, 1, 0}, {0, 0, 0}, 2, 0, 0xFFFF}};
    Triangle t;
    // Corner 0 is left at its default, so the triangle uses vertices 0, 1 and 2.
    t.corners[1] = 1;
    t.corners[2] = 2;
    t.uv[1][0] = 0.5f;
    t.normal[2] = -5;
    m.triangles = {t, t};
    // "walk" has two keyframes and "rest" one, so every per-keyframe array differs in length
    // between the animations. The dimensions below need one entry for each animation, or the
    // writer refuses the model.
    Animation walk = StillAnimation(m.root, 2, "walk");
    walk.value = -3;
    walk.keyFrames[1] = {300, "step"};
    walk.tracks[1].transforms[0] = {{1, 0, 0}, {0, 0, 0.6f, 0.8f}};
    walk.tracks[2].scale = {2, 3, 4};
    m.animations = {walk, StillAnimation(m.root, 1, "rest")};
    m.animDims = {{1, 1, 1}, {2, 2, 2}};
    return m;
}

Model FramedGeometry(bool interleaved)
{
    Model m = RichGeometry();
    for (Animation& a : m.animations)
    {
        // Three bytes per word per keyframe: in "walk" the root gets 3 * 2 * 2 = 12 bytes and the
        // arm 6, in "rest" 6 and 3. The two fill values differ, so frames swapped between the
        // nodes would show.
        a.tracks[0].frames.assign(3 * 2 * a.keyFrames.size(), 0x40);
        a.tracks[1].frames.assign(3 * 1 * a.keyFrames.size(), 0x41);
        for (Track& track : a.tracks)
            track.interleaved = interleaved;
    }
    return m;
}

// The Geometry body with both vectors, the word table and the value after the vertex count set;
// the vectors of the animations and their keyframes, which the fixture writes as zeros, are set
// in a loaded model that is then written.
Bytes EveryGeometryField()
{
    // The result comes from the writer itself, so the re-save case alone would not notice a field
    // lost on the way. KeepsTheFieldsTheReaderMet therefore checks the values after a load.
    const Model m = RichGeometry();
    std::vector<Section> sections = m.Sections();
    const Bytes plain = GeometryBody(m.triangles, m.vertices, {1, 2, 3}, 77);
    CWriter geometry;
    geometry.Vec({1.5f, -2, 3}).Vec({4, 5, -6.25f});
    // The body opens with two vectors of three 4-byte floats, 24 bytes in all. They are cut off
    // here because the two written above take their place.
    geometry.Raw(Bytes(plain.begin() + 24, plain.end()));
    sections[1].body = geometry.bytes();
    CAbcModel model;
    LoadFromMemory(model, Chain(sections));
    // These fields are set after an unbaked load, since the writer refuses a baked model.
    model.m_animations[0].vector1 = {1, 2, 3};
    model.m_animations[1].vector2 = {-4, 5, 6};
    model.m_animations[0].keyFrames[1].vector1 = {7, 8, 9};
    model.m_animations[0].keyFrames[0].vector2 = {0.5f, 0, -1};
    return Written(model);
}

// Unknown sections first, between and last, and bytes after the records of known ones.
Bytes GeometryWithSlack()
{
    std::vector<Section> sections = RichGeometry().Sections();
    // The gaps are set by index before anything is inserted, because each insertion moves the
    // sections behind it.
    sections[0].gapAfter = 5;
    // Frames for the three words over three keyframes would take 27 bytes, so two spare bytes
    // cannot be mistaken for them.
    sections[3].gapAfter = 2; // Animation: the tracks of the words' nodes hold no frames
    sections.back().gapAfter = 7;
    sections.insert(sections.begin() + 2, {"Comment", {1, 2, 3, 4}, 3});
    sections.insert(sections.begin(), {"Preface", {9, 9}});
    sections.push_back({"Trailer", {0xEE}});
    return Chain(sections);
}

// Two Nodes sections, of which the later is read; names in other letter cases.
Bytes GeometrySuperseded()
{
    std::vector<Section> sections = RichGeometry().Sections();
    // The decoy tree has one node and goes in front of the real one. A reader that took the first
    // match would lose the arm and the hand.
    Node other{"other", 0, {}, {}, {}, {}, 0};
    sections.insert(sections.begin() + 2, {"NODES", NodesBody(other)});
    sections[1].name = "geometry";
    return Chain(sections);
}

// No Header: the first section is read as one, whatever its name.
Bytes GeometryWithoutHeader()
{
    std::vector<Section> sections = RichGeometry().Sections();
    // Only the name changes; the body is still that of a Header, which is what the reader must
    // find in the first section.
    sections[0].name = "Preamble";
    return Chain(sections);
}

pieces::Model RichPieces()
{
    pieces::Model m = pieces::OneTriangle();
    m.command = "NormalRef arm 3StGd";
    m.lodDistances = {300};
    // The arm and the leg make three nodes with the root. The weight sets and each animation's
    // tracks below hold one entry per node, so adding a node means extending them all.
    m.root.children = {{"arm", 1, 2, pieces::Translation({-6, 40, 0}), {}},
                       {"leg", 2, 0, pieces::Translation({3, 10, 0}), {}}};
    pieces::Lod& fine = m.pieces[0].lods[0];
    // One vertex is shared between the arm and the leg, with biases that add up to 0.5 + 0.5 = 1.
    fine.vertices[1].weights = {{1, {1, 2, 3}, 0.5f}, {2, {1, 1, 1}, 0.5f}};
    // push_back allows an argument from its own vector, but growing the vector leaves the
    // reference fine dangling, so it must not be used below this line.
    m.pieces[0].lods.push_back(fine);
    // The copy is made after the second level was added, so both pieces have two levels. The
    // writer refuses pieces whose level counts differ.
    m.pieces.push_back(m.pieces[0]);
    m.pieces[1].name = "head_zTex1";
    m.pieces[1].textureIndex = 1;
    m.weightSets = {{"Blink", {0, 2, 0}}, {"Upper", {1, 1, 1}}};
    // The first entry stands for the model itself and must stay without a file name. Each entry
    // needs its own block in bindingBlocks, in the same order; here the first block binds both
    // animations and the second binds "base".
    m.childModels = {pieces::SelfEntry(m.root, 1), pieces::SelfEntry(m.root, 2)};
    m.childModels[1].fileName = "/base.abc";
    pieces::Animation walk;
    walk.name = "walk";
    walk.keys = {{0, ""}, {300, "FOOTSTEP_KEY 1"}};
    // Three tracks, one per node, with one transform for each of the two keyframes. "rest" has a
    // single keyframe and so one transform per track.
    walk.tracks.assign(3, std::vector<Transform>(2));
    walk.tracks[1][1] = {{1, 2, 3}, {0, 0.6f, 0, 0.8f}};
    pieces::Animation rest;
    rest.name = "rest";
    rest.keys = {{0, ""}};
    rest.tracks.assign(3, std::vector<Transform>(1));
    m.animations = {walk, rest};
    m.sockets = {{1, "RightHand", {}, {1, 2, 3}}, {0, "Head", {}, {}}};
    m.bindingBlocks = {{{"walk", {}, {}}, {"rest", {}, {}}}, {{"base", {}, {0, 10, -5}}}};
    return m;
}

// Every field the model carries without knowing its meaning, away from its usual value.
pieces::Model EveryPiecesField()
{
    pieces::Model m = RichPieces();
    m.radius = 160.88f;
    // The cast wraps at 256, for example 7 * 37 + 1 = 260 becomes 4. As 37 is odd, no value
    // returns within 256 bytes, so a shifted or swapped byte is noticed.
    for (std::size_t i = 0; i < m.reserved.size(); ++i)
        m.reserved[i] = static_cast<std::uint8_t>(i * 37 + 1);
    m.lodDistances = {300, 600, 1000};
    for (pieces::Piece& piece : m.pieces)
    {
        piece.specularPower = 7.5f;
        piece.specularScale = 0.25f;
        // Versions that have no field for this value are refused by the writer, so this model
        // cannot simply be relabelled as version 9.
        piece.lodWeight = 3;
        piece.unknown = 0xBEEF;
        for (pieces::Lod& lod : piece.lods)
            for (pieces::Vertex& v : lod.vertices)
            {
                v.lodLink = 0xCDCD;
                // Offsets that no bind matrix gives: they are carried, not recomputed.
                v.weights[0].offset = {-1.25f, 9, 1e-3f};
                v.weights[0].bias = 0.95f;
            }
    }
    m.root.flags = 3;
    m.root.children[1].flags = 2;
    m.root.children[1].bind[1] = 0.5f;
    // An arbitrary pattern that uses all four bytes, so an id cut to fewer bits would not survive.
    m.childModels[0].id = 0xDEADBEEF;
    m.childModels[1].transforms[2] = {{1, 2, 3}, {0.5f, 0.5f, 0.5f, 0.5f}};
    m.animations[0].unknown = 7;
    m.animations[0].interpolationMs = 350;
    m.animations[0].dims = {24, 53, 24};
    m.sockets[0].rotation = {0, 0, 0.6f, 0.8f};
    m.bindingBlocks[0][0].translation = {-46, -2, 0};
    return m;
}

pieces::Model WithVersion(std::uint32_t version)
{
    // It starts from RichPieces and not from EveryPiecesField, whose lodWeight of 3 version 9
    // could not hold.
    pieces::Model m = RichPieces();
    m.version = version;
    return m;
}

// Unknown sections between known ones and last, a Sockets section read over for a later one and
// a name in capitals.
Bytes PiecesWithUnknownSections()
{
    const pieces::Model m = RichPieces();
    std::vector<Section> sections = m.Sections();
    pieces::Model fewer = m;
    // Dropping one socket makes the earlier section tell itself apart: reading it would give one
    // socket instead of two.
    fewer.sockets.pop_back();
    sections[1].name = "PIECES";
    // The insertion at 5 comes before the one at 3, so both indexes count the original sections.
    // The earlier Sockets ends up at 6 and the real one at 7.
    sections.insert(sections.begin() + 5, {"Sockets", fewer.SocketsBody()});
    sections.insert(sections.begin() + 3, {"Notes", {1, 2, 3, 4, 5}});
    sections.push_back({"Extra", Bytes(40, 0x5A)});
    return Chain(sections);
}

// A model without animations, sockets or child models, whose files leave those sections out.
Bytes PiecesWithoutOptionalSections()
{
    pieces::Model m = pieces::OneTriangle();
    // The records are cleared before Sections() builds the bodies, so the Header is made from a
    // model that really lacks them. The resize then drops the sections themselves and keeps the
    // first three.
    m.childModels.clear();
    m.bindingBlocks.clear();
    std::vector<Section> sections = m.Sections();
    sections.resize(3);
    return Chain(sections);
}

std::vector<ReSaveCase> ReSaveCases()
{
    // GoogleTest builds this list before it runs the first test. EveryGeometryField loads and
    // writes a model while doing so, and an exception there would stop the whole program instead
    // of failing one case.
    return {
        {"geometry-rich", Family::Geometry, RichGeometry().Build()},
        {"geometry-framed", Family::Geometry, FramedGeometry(false).Build()},
        {"geometry-interleaved", Family::Geometry, FramedGeometry(true).Build()},
        {"geometry-every-field", Family::Geometry, EveryGeometryField()},
        {"geometry-slack", Family::Geometry, GeometryWithSlack()},
        {"geometry-superseded", Family::Geometry, GeometrySuperseded()},
        {"geometry-without-header", Family::Geometry, GeometryWithoutHeader()},
        {"geometry-sample-fixture", Family::Geometry, SampleModel().Build()},
        {"geometry-sample-file", Family::Geometry, FileBytes(VORNICK_SAMPLE_PATH)},
        {"pieces-one-triangle", Family::Pieces, pieces::OneTriangle().Build()},
        {"pieces-rich", Family::Pieces, RichPieces().Build()},
        {"pieces-every-field", Family::Pieces, EveryPiecesField().Build()},
        {"pieces-version-9", Family::Pieces, WithVersion(9).Build()},
        {"pieces-version-10", Family::Pieces, WithVersion(10).Build()},
        {"pieces-version-11", Family::Pieces, WithVersion(11).Build()},
        {"pieces-unknown-sections", Family::Pieces, PiecesWithUnknownSections()},
        {"pieces-without-optional-sections", Family::Pieces, PiecesWithoutOptionalSections()},
        {"pieces-sample-fixture", Family::Pieces, pieces::PiecesSampleModel().Build()},
        {"pieces-child-fixture", Family::Pieces, pieces::PiecesChildModel().Build()},
        {"pieces-sample-file", Family::Pieces, FileBytes(VORNICK_SAMPLE12_PATH)},
        {"pieces-child-file", Family::Pieces, FileBytes(VORNICK_CHILD12_PATH)},
    };
}

class ReSave : public testing::TestWithParam<ReSaveCase>
{
};

TEST_P(ReSave, WritesTheSameBytes)
{
    const ReSaveCase& c = GetParam();
    // Two empty byte strings would compare equal or fail with an unhelpful message, so a sample
    // file that could not be read is stopped here.
    ASSERT_GT(c.bytes.size(), 16u);
    EXPECT_EQ(ReSavedAs(c.family, c.bytes), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Writer, ReSave, testing::ValuesIn(ReSaveCases()),
                         [](const testing::TestParamInfo<ReSaveCase>& info)
                         {
                             // Test names may hold only letters, digits and underscores, so
                             // "pieces-version-9" becomes pieces_version_9.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

TEST(Writer, KeepsTheFieldsTheReaderMet)
{
    CAbcPiecesModel model;
    LoadFromMemory(model, PiecesWithUnknownSections());
    // Seven sections of the model, plus Notes, the extra Sockets and Extra.
    ASSERT_EQ(model.m_keptSections.size(), 10u);
    EXPECT_EQ(std::string(model.m_keptSections[1].name.text.Bytes()), "PIECES");
    // The name is matched without regard to case but kept as spelled, which the byte-for-byte
    // re-save depends on.
    EXPECT_EQ(model.m_keptSections[1].known, CAbcPiecesModel::kPieces);
    EXPECT_EQ(std::string(model.m_keptSections[3].name.text.Bytes()), "Notes");
    // An index of -1 marks a section that is written back from its kept bytes instead of from the
    // model's records.
    EXPECT_EQ(model.m_keptSections[3].known, -1);
    EXPECT_EQ(model.m_keptSections[3].bytes.size(), 5u);
    // The first Sockets section is read over for the second and kept whole.
    EXPECT_EQ(model.m_keptSections[6].known, -1);
    EXPECT_EQ(model.m_keptSections[7].known, CAbcPiecesModel::kSockets);
    // Two sockets prove that the later section was the one read, as the earlier holds only one.
    EXPECT_EQ(model.m_sockets.size(), 2u);

    CAbcModel geometry;
    LoadFromMemory(geometry, EveryGeometryField());
    EXPECT_EQ(geometry.m_geometryValue, 77u);
    EXPECT_EQ(geometry.m_wordTable.size(), 3u);
    EXPECT_EQ(geometry.m_geometryVector2.z, -6.25f);
    EXPECT_EQ(geometry.m_animations[0].keyFrames[1].vector1.y, 8);
    EXPECT_EQ(geometry.m_animations[1].vector2.x, -4);
}

// The sections in `order` of the file, linked in the order given: each header's `next` names
// the next section of the list wherever it lies.
Bytes ScatteredChain(const std::vector<Section>& sections, const std::vector<std::size_t>& order)
{
    // The offsets are worked out in a first pass, because a header may name a section that lies
    // anywhere in the file. The order must hold every index once: one left out would keep offset 0
    // and be written over whatever lies there. Gaps after sections are not reproduced.
    std::vector<std::size_t> offsets(sections.size());
    std::size_t at = 0;
    for (std::size_t i : order)
    {
        offsets[i] = at;
        // A section's header is a 2-byte name length, the name and the 4-byte next, so "Nodes"
        // with a body of 100 bytes takes 6 + 5 + 100 = 111.
        at += 6 + sections[i].name.size() + sections[i].body.size();
    }
    Bytes file(at);
    for (std::size_t i = 0; i < sections.size(); ++i)
    {
        CWriter w;
        w.Text(sections[i].name);
        // The last section of the list ends the chain with -1, even if it lies in the middle of
        // the file.
        w.S32(i + 1 < sections.size() ? static_cast<std::int32_t>(offsets[i + 1]) : -1);
        w.Raw(sections[i].body);
        std::copy(w.bytes().begin(), w.bytes().end(), file.begin() + offsets[i]);
    }
    return file;
}

TEST(Writer, WritesAChainThatRunsBackAsTheForwardFileItLoadsAs)
{
    const Model m = RichGeometry();
    // Header stays at the front, while the rest lie in reverse. The first link jumps to the end of
    // the file and each later one runs back.
    const Bytes scattered = ScatteredChain(m.Sections(), {0, 4, 3, 2, 1});
    // Guards the test itself: if the scattered bytes equalled the forward file, the comparison
    // below would prove nothing.
    ASSERT_NE(scattered, m.Build());
    EXPECT_EQ(ReSaved<CAbcModel>(scattered), m.Build());
}

TEST(Writer, WritesPiecesWhoseChainLoopsBackAsTheForwardFile)
{
    // An unknown first section holds, inside its body, a section that the chain reaches last,
    // from an unknown section after AnimBindings.
    const pieces::Model m = RichPieces();
    std::vector<Section> sections = m.Sections();
    CWriter inner;
    // A complete small section: its name, -1 to end the chain, and one byte of body.
    inner.Text("Inner").S32(-1).U8(0x11);
    Bytes first = {1, 2};
    first.insert(first.end(), inner.bytes().begin(), inner.bytes().end());
    // Inner starts after First's fixed header of 6 bytes, its 5 letters and the two bytes 1 and 2,
    // so at 13. This only holds while First is the first section in the file.
    const std::size_t innerOffset = 6 + 5 + 2;
    sections.insert(sections.begin(), {"First", first});
    sections.push_back({"Back", {3}});
    Bytes file = Chain(sections);
    // Point Back's `next` at Inner.
    const std::size_t backNext = file.size() - 1 - 4;
    const auto next = static_cast<std::uint32_t>(innerOffset);
    std::memcpy(file.data() + backNext, &next, 4);

    CAbcPiecesModel model;
    LoadFromMemory(model, file);
    // Seven sections of the model, plus First, Back and Inner. The chain ends at Inner, so the
    // load does not run in circles.
    ASSERT_EQ(model.m_keptSections.size(), 10u);
    const Bytes written = Written(model);
    CAbcPiecesModel again;
    LoadFromMemory(again, written);
    // The rewritten file cannot match the input, whose sections overlap. What is required is that
    // it has settled: loading and writing it again changes nothing.
    EXPECT_EQ(Written(again), written);
    EXPECT_EQ(again.m_sockets.size(), 2u);
    ASSERT_EQ(again.m_keptSections.size(), 10u);
    // Inner was reached last, so it is written last, as a section of its own with its single byte.
    EXPECT_EQ(std::string(again.m_keptSections[9].name.text.Bytes()), "Inner");
    EXPECT_EQ(again.m_keptSections[9].bytes, abc::Array<std::uint8_t>{0x11});
}

TEST(Writer, RecomputesHeaderTotalsThatDisagreeWithTheRecords)
{
    const Bytes sound = RichPieces().Build();
    Bytes wrong = sound;
    // Header body: version at 12, then the totals; keyframes at 16, triangles at 36,
    // strings at 60 and their lengths at 64.
    for (const std::size_t at : {16u, 36u, 40u, 44u, 60u, 64u})
        wrong[at] ^= 0x5A;
    // The Pieces section's own total of weights opens its body, after the Header section.
    wrong[12 + RichPieces().HeaderBody().size() + 12] ^= 0x5A;
    CAbcPiecesModel model;
    LoadFromMemory(model, wrong);
    // The records hold two pieces with two levels of one triangle each, 4 in all. This makes sure
    // the loaded Header still carries the wrong total, so the writer cannot simply have copied it.
    ASSERT_NE(model.m_header.triangleCount, RichPieces().pieces.size() * 2);
    EXPECT_EQ(Written(model), sound);
}

// Only the function of the case's family is set. Calling the other would throw
// std::bad_function_call, which the test does not catch.
struct RefusalCase
{
    std::string name;
    Family family;
    std::function<void(CAbcModel&)> breakGeometry;
    std::function<void(CAbcPiecesModel&)> breakPieces;
    CAbcWriteError::Kind kind;
};

std::vector<RefusalCase> RefusalCases()
{
    using Kind = CAbcWriteError::Kind;
    // These two helpers leave the other family's function empty, so a case cannot pair a family
    // with the wrong kind of change.
    auto pieces = [](std::string name, std::function<void(CAbcPiecesModel&)> f, Kind kind) {
        return RefusalCase{std::move(name), Family::Pieces, {}, std::move(f), kind};
    };
    auto geometry = [](std::string name, std::function<void(CAbcModel&)> f, Kind kind) {
        return RefusalCase{std::move(name), Family::Geometry, std::move(f), {}, kind};
    };
    // The changes sit just past a limit of the Rich models. Both have nodes 0 to 2, so node 3 is
    // missing; the geometry has three vertices, so corner 3 is one too far. A name of 70000 bytes
    // exceeds the 65535 that a 2-byte length can state.
    return {
        pieces(
            "version 13", [](CAbcPiecesModel& m) { m.m_header.version = 13; }, Kind::OutsideLayout),
        pieces(
            "seven weights",
            [](CAbcPiecesModel& m) { m.m_pieces[0].lods[0].vertices[0].weightCount = 7; },
            Kind::OutsideLayout),
        pieces(
            "a level weight in version 9",
            [](CAbcPiecesModel& m)
            {
                // The version is lowered together with the level weight, since that weight is
                // acceptable in the version the model was loaded as.
                m.m_header.version = 9;
                m.m_pieces[1].lodWeight = 2;
            },
            Kind::OutsideLayout),
        pieces(
            "a name of 70000 bytes",
            [](CAbcPiecesModel& m) { m.m_pieces[0].name.text = CString(std::string(70000, 'n')); },
            Kind::TooWide),
        pieces(
            "a weight on a missing node",
            [](CAbcPiecesModel& m) { m.m_pieces[0].lods[1].vertices[1].weights[0].node = 3; },
            Kind::Inconsistent),
        pieces(
            "a corner past the vertices",
            [](CAbcPiecesModel& m) { m.m_pieces[0].lods[0].triangles[0].vertexIndex[2] = 3; },
            Kind::Inconsistent),
        pieces(
            "levels that differ", [](CAbcPiecesModel& m) { m.m_pieces[1].lods.resize(1); },
            Kind::Inconsistent),
        pieces(
            "a track short of a transform",
            [](CAbcPiecesModel& m) { m.m_animations[1].transforms.pop_back(); },
            Kind::Inconsistent),
        pieces(
            "a child model without its bindings",
            [](CAbcPiecesModel& m) { m.m_animBindings.pop_back(); }, Kind::Inconsistent),
        pieces(
            "a node tree left open", [](CAbcPiecesModel& m) { m.m_nodes[2].childCount = 1; },
            Kind::Inconsistent),
        pieces(
            "a name for the model's own entry",
            [](CAbcPiecesModel& m) { m.m_childModels[0].fileName.text = CString("self.abc"); },
            Kind::OutsideLayout),
        geometry(
            "a baked model", [](CAbcModel& m) { m.m_baked = true; }, Kind::OutsideLayout),
        geometry(
            "a track short of a transform",
            [](CAbcModel& m) { m.m_animations[0].rootTrack.children[0].transforms.pop_back(); },
            Kind::Inconsistent),
        geometry(
            "frames in the plain layout",
            [](CAbcModel& m) { m.m_animations[1].rootTrack.frames.resize(3); }, Kind::Inconsistent),
        geometry(
            "a corner past the vertices", [](CAbcModel& m) { m.m_triangles[1].vertexIndex[0] = 3; },
            Kind::Inconsistent),
        geometry(
            "dimensions short of the animations", [](CAbcModel& m) { m.m_animDims.pop_back(); },
            Kind::Inconsistent),
    };
}

TEST(Writer, RefusesModelsTheLayoutCannotHold)
{
    // Each case loads a fresh model, so one change cannot hide behind another, and the trace names
    // the case in a failure.
    for (const RefusalCase& c : RefusalCases())
    {
        SCOPED_TRACE(c.name);
        try
        {
            if (c.family == Family::Pieces)
            {
                CAbcPiecesModel model;
                LoadFromMemory(model, RichPieces().Build());
                c.breakPieces(model);
                Written(model);
            }
            else
            {
                CAbcModel model;
                LoadFromMemory(model, RichGeometry().Build());
                c.breakGeometry(model);
                Written(model);
            }
            // Reached only when Written returned without throwing. The failure is not fatal, so
            // the remaining cases still run.
            ADD_FAILURE() << "written";
        }
        catch (const CAbcWriteError& error)
        {
            // The kind is compared as well, because a model refused for another reason would not
            // show that the intended check works.
            EXPECT_EQ(error.GetKind(), c.kind) << error.what();
        }
    }
}

TEST(Writer, WritesAFileAndRefusesAPlaceItCannotWrite)
{
    CAbcPiecesModel model;
    LoadFromMemory(model, RichPieces().Build());
    // The file exists and is empty at first, so this also covers writing over an existing file.
    const std::string path = WriteTempFile({}, "written.abc");
    CAbcPiecesWriter(model).WriteFile(path);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), RichPieces().Build());
    try
    {
        // The folder in this path does not exist, so no file can be created there.
        CAbcPiecesWriter(model).WriteFile(path + ".missing/inside.abc");
        ADD_FAILURE() << "written";
    }
    catch (const CAbcWriteError& error)
    {
        EXPECT_EQ(error.GetKind(), CAbcWriteError::Kind::CannotWrite);
    }
}

// The file that was there stays whole when the write over it fails; here the place of the bytes
// written first is taken by a folder.
TEST(Writer, AFailedWriteOverAFileLeavesThatFile)
{
    CAbcPiecesModel model;
    LoadFromMemory(model, RichPieces().Build());
    const Bytes before = {1, 2, 3, 4};
    const std::string path = WriteTempFile(before, "kept.abc");
    // A folder of this name keeps the writer from opening its temporary file, so the write fails
    // before the real file is touched.
    std::filesystem::create_directory(path + ".part");
    EXPECT_THROW(CAbcPiecesWriter(model).WriteFile(path), CAbcWriteError);
    // EXPECT_THROW lets the test go on after a failure, so the folder is removed either way. The
    // removal works only while the folder is empty.
    std::filesystem::remove(path + ".part");
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), before);
}

TEST(Writer, WritesAModelMadeInCodeWithEveryKnownSection)
{
    CAbcPiecesModel loaded;
    LoadFromMemory(loaded, RichPieces().Build());
    // With nothing kept from a load, the writer has no list of sections to follow and must supply
    // the names and order of the known ones itself.
    loaded.m_keptSections = {};
    EXPECT_EQ(Written(loaded), RichPieces().Build());
}

} // namespace
