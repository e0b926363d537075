// The read of a text's animsets on several threads gives the model the tree read gives, byte for
// byte once written as ABC, with the same warnings, however the text is split; texts it does not
// take are left to the tree read.
#include "lta/LtaParallelRead.h"
#include "abc/AbcPiecesWriter.h"
#include "lta/LtaModelBuilder.h"
#include "lta/LtaNumbers.h"
#include "lta/LtaReader.h"
#include "lta/LtaTree.h"
#include "lta/LtaWriter.h"
#include "tests/fixtures/LtaFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

struct TreeRead
{
    std::vector<std::uint8_t> abc;
    Warnings warnings;
};

TreeRead ReadThroughTree(const std::string& text)
{
    TreeRead read;
    CAbcPiecesModel model;
    const LtaTree tree = ParseLtaText(text);
    CLtaModelBuilder(tree, read.warnings).Build(0, model);
    read.abc = CAbcPiecesWriter(model).Write();
    return read;
}

// The text of every node kind without the two nodes it holds after its animset.
std::string EveryNodeKindEndingInAnimsets()
{
    std::string text = fixture::lta::EveryNodeKind();
    const std::size_t after = text.find(" (add-node-obb-list");
    return text.erase(after, text.rfind(')') - after);
}

// The model of every node kind with `count` animations, each its own keys and values.
std::string ManyAnimsets(int count)
{
    CAbcPiecesModel model;
    Warnings ignored;
    ReadLta(fixture::lta::EveryNodeKind(), model, ignored);
    const AbcPiecesAnimation first = model.m_animations[0];
    model.m_animations.clear();
    for (int a = 0; a < count; ++a)
    {
        AbcPiecesAnimation& animation = model.m_animations.emplace_back(first);
        const std::string name = "anim" + std::to_string(a);
        animation.name.text = CString(std::string_view(name));
        animation.name.length = static_cast<std::uint16_t>(name.size());
        for (std::size_t t = 0; t < animation.transforms.size(); ++t)
        {
            AbcTransform& key = animation.transforms[t];
            key.position.x = static_cast<float>(a) * 0.37f - static_cast<float>(t) * 1.25e-3f;
            key.rotation.y = -static_cast<float>(t % 7) / 7.0f;
        }
    }
    std::string text;
    WriteLta(model, text, ignored);
    return text;
}

void ExpectAsTree(const std::string& text, unsigned threads)
{
    const TreeRead tree = ReadThroughTree(text);
    CAbcPiecesModel model;
    Warnings warnings;
    ASSERT_TRUE(ReadLtaInParallel(text, model, warnings, threads)) << threads << " threads";
    EXPECT_EQ(CAbcPiecesWriter(model).Write(), tree.abc) << threads << " threads";
    EXPECT_EQ(warnings, tree.warnings) << threads << " threads";
}

TEST(LtaParallelRead, EverySplitGivesTheTreeReadsModel)
{
    const std::string text = ManyAnimsets(9);
    for (const unsigned threads : {1u, 2u, 3u, 5u, 9u, 20u})
        ExpectAsTree(text, threads);
    ExpectAsTree(fixture::lta::LayoutExample(), 1);
}

TEST(LtaParallelRead, TracksOutOfNodeOrderArePutInNodeOrder)
{
    // Its tracks drive "arm" first, its numbers are written short, and the nodes it skips before
    // the animset warn as they do through the tree.
    const std::string text = EveryNodeKindEndingInAnimsets();
    ASSERT_LT(text.find("(parent \"arm\")"), text.find("(parent \"root\")"));
    ExpectAsTree(text, 1);
    ExpectAsTree(text, 2);
}

// Texts the parallel read leaves to the tree read, which reads or refuses them as always.
TEST(LtaParallelRead, TextsItDoesNotTakeAreReadThroughTheTree)
{
    const std::string many = ManyAnimsets(4);
    auto changed = [&](const std::string& from, const std::string& to)
    {
        std::string text = many;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const std::string texts[] = {
        // "(animset" inside a string, before the animsets and among them.
        changed("(set-command-string \"", "(set-command-string \"(animset "),
        changed("(\"\" \"FOOTSTEP_KEY 1\" )", "(\"(animset \" \"FOOTSTEP_KEY 1\" )"),
        // A node the reader skips among the animsets, and strings with escapes.
        changed("(animset \"anim2\"", "(frobnicate )\n\t(animset \"anim2\""),
        changed("\"FOOTSTEP_KEY 1\"", "\"FOOTSTEP\\\\KEY 1\""),
        changed("(animset \"anim3\"", "(animset \"an\\\\im3\""),
    };
    for (const std::string& text : texts)
    {
        const TreeRead tree = ReadThroughTree(text);
        for (const unsigned threads : {1u, 3u, 20u})
        {
            CAbcPiecesModel model;
            Warnings warnings;
            if (!ReadLtaInParallel(text, model, warnings, threads))
            {
                EXPECT_TRUE(model.m_animations.empty() && model.m_nodes.empty());
                EXPECT_TRUE(warnings.empty());
                ReadLta(text, model, warnings);
            }
            EXPECT_EQ(CAbcPiecesWriter(model).Write(), tree.abc);
            EXPECT_EQ(warnings, tree.warnings);
        }
    }
    // A refusal in an animset is the tree read's: its kind and line. The first key of the second
    // animset gets a third item.
    std::string broken = many;
    const std::size_t posquat = broken.find("(posquat", broken.find("(animset \"anim1\""));
    const std::size_t key = broken.find('(', broken.find('(', posquat + 1) + 1);
    broken.insert(key + 1, "2 ");
    const auto line =
        static_cast<std::uint32_t>(std::count(broken.begin(), broken.begin() + key, '\n') + 1);
    CAbcPiecesModel model;
    Warnings warnings;
    EXPECT_FALSE(ReadLtaInParallel(broken, model, warnings, 3));
    EXPECT_TRUE(model.m_animations.empty());
    try
    {
        ReadLta(broken, model, warnings);
        ADD_FAILURE() << "read";
    }
    catch (const CLtaFileError& error)
    {
        EXPECT_EQ(error.LtaKind(), LtaErrorKind::Malformed);
        EXPECT_EQ(error.Line(), line);
    }
}

TEST(LtaParallelRead, AnAnimsetWithoutKeysOrTracksIsRefusedAsThroughTheTree)
{
    std::string text = fixture::lta::SmallModel();
    const std::size_t animset = text.find("(animset");
    ASSERT_NE(animset, std::string::npos);
    text.replace(animset, text.rfind(')') - animset,
                 "(animset \"a\" (keyframe (keyframe (times ()))) (anims ()))\n");
    CAbcPiecesModel model;
    Warnings warnings;
    EXPECT_FALSE(ReadLtaInParallel(text, model, warnings, 1));
    try
    {
        ReadLta(text, model, warnings);
        ADD_FAILURE() << "read";
    }
    catch (const CLtaFileError& error)
    {
        EXPECT_EQ(error.LtaKind(), LtaErrorKind::Missing);
    }
}

TEST(LtaParallelRead, FixedPointNumbersReadAsTheTreeReadsThem)
{
    std::uint32_t state = 4242;
    for (int i = 0; i < 40000; ++i)
    {
        state = state * 1664525u + 1013904223u;
        const float mantissa = static_cast<float>(state >> 8) / 16777216.0f;
        const float value = std::ldexp(mantissa, static_cast<int>(state % 50) - 20) *
                            ((state & 1) != 0 ? -1.0f : 1.0f);
        char text[64];
        const int n = std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
        float fixed = 0;
        const char* end = ParseLtaFixedFloat(text, text + n, fixed);
        if (end == nullptr)
            continue;
        ASSERT_EQ(end, text + n) << text;
        ASSERT_EQ(fixed, std::strtof(text, nullptr)) << text;
        ASSERT_EQ(std::signbit(fixed), text[0] == '-') << text;
    }
    float out = 0;
    for (const char* declined : {"1.00000", "1e5", ".500000", "1234567890.000000", "-.000000"})
        EXPECT_EQ(ParseLtaFixedFloat(declined, declined + std::strlen(declined), out), nullptr)
            << declined;
}

} // namespace
