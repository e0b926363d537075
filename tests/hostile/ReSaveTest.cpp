// The way back on whole imports: every sound file, a chain that runs back over the file and a
// Header whose totals are wrong are written, and the written files import as the originals did.
#include "tests/hostile/HostileFixtures.h"
#include "tests/hostile/HostileReSave.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

using namespace fixture;

void ExpectReSavedAsRead(const Bytes& bytes)
{
    const ReSaveOutcome outcome = ReSave(bytes);
    EXPECT_TRUE(outcome.written) << "the file does not load";
    for (const std::string& problem : outcome.problems)
        ADD_FAILURE() << problem;
}

TEST(ReSave, SoundFilesImportAsRead)
{
    for (const hostile::NamedFile& file : hostile::SoundFiles())
    {
        SCOPED_TRACE(file.name);
        ExpectReSavedAsRead(file.bytes);
    }
}

TEST(ReSave, AChainThatRunsBackImportsAsRead)
{
    // Header, then the other sections from the end of the file back, linked in their usual order.
    const std::vector<Section> sections = hostile::RichModel().Sections();
    std::vector<std::size_t> offsets(sections.size());
    std::size_t at = 0;
    for (std::size_t i : {0, 4, 3, 2, 1})
    {
        offsets[i] = at;
        at += 6 + sections[i].name.size() + sections[i].body.size();
    }
    Bytes file(at);
    for (std::size_t i = 0; i < sections.size(); ++i)
    {
        CWriter w;
        w.Text(sections[i].name);
        w.S32(i + 1 < sections.size() ? static_cast<std::int32_t>(offsets[i + 1]) : -1);
        w.Raw(sections[i].body);
        std::memcpy(file.data() + offsets[i], w.bytes().data(), w.size());
    }
    ExpectReSavedAsRead(file);
}

TEST(ReSave, HeaderTotalsThatDisagreeImportAsRead)
{
    Bytes file = hostile::RichPiecesModel().Build();
    // The keyframe, triangle, vertex and weight totals and the string table's sizes.
    for (const std::size_t at : {16u, 36u, 40u, 44u, 60u, 64u})
        file[at] ^= 0x21;
    ExpectReSavedAsRead(file);
}

} // namespace
