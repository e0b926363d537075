// Models written as LTA: laid out as real files are, what is left out named by kind, what cannot
// be written refused, and a text read back as the model it came from.
#include "lta/LtaWriter.h"
#include "abc/AbcPiecesModel.h"
#include "framework/CFile.h"
#include "lta/LtaLeftOut.h"
#include "lta/LtaReader.h"
#include "tests/fixtures/LtaFixture.h"
#include "tests/fixtures/PiecesFixture.h"
#include "tests/fixtures/PiecesSampleModel.h"
#include "tests/lta/LtaModelCompare.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace fixture::pieces;

// Tests WriteLta and the emitter beneath it. Models are built with the pieces fixture, turned into
// ABC bytes and loaded through Load, so the writer gets what a real load produces. SmallCompiled
// is the common start: it writes without a warning, and the tests then spoil single fields of it
// to see what is warned about or refused. The last tests take a larger sample through text and
// back, and compare printed floats with printf.
void Load(const fixture::Bytes& bytes, CAbcPiecesModel& model)
{
    CFile file;
    // A failure here leaves only Load: the test goes on with a model that was not filled.
    ASSERT_TRUE(file.OpenMemory("fixture.abc", bytes.data(), bytes.size()));
    CAbcCursor cursor(file);
    model.Load(cursor);
}

// One triangle on the root, one animation bound with dims (24 53 24): what compiling makes of it.
Model SmallCompiled()
{
    Model m = OneTriangle();
    // Any vertex with another link brings the warning about lod links, as the test of what is left
    // out shows with 0.
    for (Vertex& vertex : m.pieces[0].lods[0].vertices)
        vertex.lodLink = 0xCDCD;
    m.childModels = {SelfEntry(m.root, 0)};
    Animation idle;
    idle.dims = {24, 53, 24};
    idle.name = "Idle";
    idle.keys = {{0, ""}};
    idle.tracks = {{{}}};
    m.animations = {idle};
    // The binding repeats the animation's name and dims, so both have to be changed together.
    m.bindingBlocks = {{{"Idle", {24, 53, 24}, {}}}};
    return m;
}

TEST(LtaWriter, ACompiledModelIsWrittenAsItsSource)
{
    CAbcPiecesModel model;
    Load(SmallCompiled().Build(), model);
    std::string text;
    Warnings warnings;
    WriteLta(model, text, warnings);
    // The whole text is compared, spacing and line breaks included.
    EXPECT_EQ(text, fixture::lta::LayoutExample());
    EXPECT_TRUE(warnings.empty());
}

TEST(LtaWriter, WhatLtaLeavesOutIsOneWarningPerKind)
{
    Model m = SmallCompiled();
    // From here each changed field stands for one kind of loss: nine changes for the nine warnings
    // expected below.
    m.version = 11;
    m.reserved[3] = 1;
    m.pieces[0].specularPower = 4;
    m.pieces[0].unknown = 9;
    m.pieces[0].lods[0].vertices[0].lodLink = 0;
    // An offset of (9 9 9) does not follow from the vertex's position and bind, and a reader of
    // the text could not compute it again.
    m.pieces[0].lods[0].vertices[1].weights[0].offset = {9, 9, 9};
    m.animations[0].unknown = 0;
    m.childModels[0].id = 48;
    m.childModels.push_back(SelfEntry(m.root, 5));
    m.childModels[1].fileName = "base.abc";
    // A second block keeps one block to each child model, two and two; it adds no warning of its
    // own.
    m.bindingBlocks.push_back({});
    CAbcPiecesModel model;
    Load(m.Build(), model);
    std::string text;
    Warnings warnings;
    WriteLta(model, text, warnings);
    using namespace lta_left_out;
    // The list follows the writer's order and not the order of the changes above: the version was
    // changed first and is named last.
    const Warnings expected = {
        {WarningKind::LeftOutOfLta, kChildModels, 0, 1},
        {WarningKind::LeftOutOfLta, kOwnId, 0, 1},
        {WarningKind::LeftOutOfLta, kLodLinks, 0, 1},
        {WarningKind::LeftOutOfLta, kWeightOffsets, 0, 1},
        {WarningKind::LeftOutOfLta, kPieceSettings, 0, 1},
        {WarningKind::LeftOutOfLta, kPieceU16, 0, 1},
        {WarningKind::LeftOutOfLta, kAnimationU32, 0, 1},
        {WarningKind::LeftOutOfLta, kReserved, 0, 1},
        {WarningKind::LeftOutOfLta, kVersion, 0, 1},
    };
    EXPECT_EQ(warnings, expected);
    EXPECT_FALSE(text.empty());
}

TEST(LtaWriter, ANumberThatIsNotFiniteIsRefusedByItsField)
{
    CAbcPiecesModel model;
    Load(SmallCompiled().Build(), model);
    // The NaN is put into the loaded model directly, past the fixture and the loader.
    model.m_pieces[0].lods[0].vertices[1].normal.y = NAN;
    // Text from before the call shows that a refusal empties the output and does not merely leave
    // it alone.
    std::string text = "old";
    Warnings warnings;
    try
    {
        WriteLta(model, text, warnings);
        FAIL() << "written";
    }
    catch (const CLtaWriteError& error)
    {
        EXPECT_EQ(error.GetKind(), CLtaWriteError::Kind::NotFinite);
        EXPECT_EQ(error.Subject(), "the normal of vertex 1 of level 0 of the piece \"Piece 0\"");
    }
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(warnings.empty());
}

TEST(LtaWriter, TwoNodesOfOneNameAreRefused)
{
    Model m = SmallCompiled();
    // The child repeats its parent's name. The model's own entry is then built again and a second
    // track added, so that both cover two nodes and the name is the only thing left to refuse.
    m.root.children.push_back({"root", 1, 0, Translation({}), {}});
    m.childModels = {SelfEntry(m.root, 0)};
    m.animations[0].tracks.push_back({{}});
    CAbcPiecesModel model;
    Load(m.Build(), model);
    std::string text;
    Warnings warnings;
    // In the text a track finds its node by name, as in (parent "root"), so two nodes of one name
    // could not be told apart.
    EXPECT_THROW(WriteLta(model, text, warnings), CLtaWriteError);
}

TEST(LtaWriter, TheSampleGoesThroughLtaAndBack)
{
    CAbcPiecesModel source;
    Load(PiecesSampleModel().Build(), source);
    std::string text;
    Warnings warnings;
    WriteLta(source, text, warnings);
    CAbcPiecesModel read;
    Warnings readWarnings;
    ReadLta(text, read, readWarnings);
    EXPECT_TRUE(readWarnings.empty());
    // Offsets are left out of this comparison, so the loops below check them on level 0.
    ExpectSameModel(read, source);
    // The offsets come back from the positions and binds, within what the text keeps of them.
    for (std::size_t p = 0; p < read.m_pieces.size(); ++p)
        for (std::size_t v = 0; v < read.m_pieces[p].lods[0].vertices.size(); ++v)
        {
            // The bound of 2e-5 is wider than the one for plain numbers, because an offset is
            // computed from a position, a bind and a bias that were each rounded to the text.
            const AbcPiecesVertex& a = read.m_pieces[p].lods[0].vertices[v];
            const AbcPiecesVertex& b = source.m_pieces[p].lods[0].vertices[v];
            for (int w = 0; w < a.weightCount; ++w)
                for (int i = 0; i < 3; ++i)
                    EXPECT_NEAR((&a.weights[w].offset.x)[i], (&b.weights[w].offset.x)[i], 2e-5);
        }
    // A text read back is written again byte for byte.
    std::string again;
    // Rounding happens once: the floats read from the first text print as the same digits again.
    // No warnings are expected either, since the reader fills what the text does not hold with
    // values the writer passes over.
    Warnings none;
    WriteLta(read, again, none);
    EXPECT_EQ(again, text);
    EXPECT_TRUE(none.empty());
}

TEST(LtaWriter, AParsedTreeIsWrittenInTheSameLayout)
{
    const std::string source = fixture::lta::LayoutExample();
    const LtaTree tree = ParseLtaText(source);
    // The example text begins with a line break that WriteLtaItem does not write, so it is put
    // there first.
    std::string out = "\n";
    CLtaEmitter emitter(out);
    WriteLtaItem(tree, 0, emitter);
    EXPECT_EQ(out, source);
}

TEST(LtaWriter, FloatsArePrintedAsPercentF)
{
    // The values sit on awkward edges: -1e-9 prints as a zero that keeps its sign, 1/128 is
    // exactly 0.0078125 and so a tie at the sixth decimal, and 16777217 has no float of its own
    // and becomes 16777216.
    for (const float value : {0.0f, -0.0f, 1.0f / 128, -1e-9f, 0.1f, 123456.789f, 3e9f,
                              -2147483648.0f, 1e-38f, 16777217.0f, 0.0000005f, 0.0000015f})
    {
        std::string ours;
        CLtaEmitter(ours).Float(value);
        char theirs[128];
        // The space in the format is part of the check: Float ends each number with one.
        std::snprintf(theirs, sizeof theirs, "%f ", static_cast<double>(value));
        EXPECT_EQ(ours, theirs) << value;
    }
    // A sweep over the magnitudes a model holds, and far beyond.
    std::uint32_t state = 12345;
    for (int i = 0; i < 20000; ++i)
    {
        state = state * 1664525u + 1013904223u;
        const float mantissa = static_cast<float>(state >> 8) / 16777216.0f;
        // Exponents from -40 to 39 reach from values that print as zero to twelve digits before
        // the point.
        const float value = std::ldexp(mantissa, static_cast<int>(state % 80) - 40) *
                            ((state & 1) != 0 ? -1.0f : 1.0f);
        std::string ours;
        CLtaEmitter(ours).Float(value);
        char theirs[128];
        std::snprintf(theirs, sizeof theirs, "%f ", static_cast<double>(value));
        // ASSERT stops at the first mismatch, so a broken printer does not report thousands of
        // values.
        ASSERT_EQ(ours, theirs) << value;
    }
}

} // namespace
