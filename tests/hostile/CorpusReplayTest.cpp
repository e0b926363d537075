// Every input of the committed fuzz corpora, seeds and regressions alike, imported through the
// same checks as the fuzz target applies, so that the suite replays them on every build.
#include "tests/hostile/HostileConvert.h"
#include "tests/hostile/HostileImport.h"
#include "tests/hostile/HostileReSave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{

TEST(FuzzCorpus, EveryCommittedInputImportsOrIsRefusedCleanly)
{
    namespace fs = std::filesystem;
    int replayed = 0;
    for (const char* folder : {VORNICK_FUZZ_SEEDS, VORNICK_FUZZ_REGRESSIONS})
    {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        {
            if (!entry.is_regular_file())
                continue;
            SCOPED_TRACE(entry.path().string());
            const HostileOutcome outcome = ImportHostile(entry.path().string(), entry.file_size());
            for (const std::string& problem : outcome.problems)
                ADD_FAILURE() << problem;
            std::ifstream file(entry.path(), std::ios::binary);
            const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                                   std::istreambuf_iterator<char>());
            for (const std::string& problem : ConvertHostile(entry.path().string(), bytes))
                ADD_FAILURE() << "converter: " << problem;
            for (const std::string& problem : ReSave(bytes).problems)
                ADD_FAILURE() << "re-save: " << problem;
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0) << "no corpus found in " << VORNICK_FUZZ_SEEDS;
}

} // namespace
