// libFuzzer target: every input is one LTA text, read from memory into the model of pieces and,
// when read, written as LTA and read again: that text must read, and be written again byte for
// byte. The same input is then imported through the whole path of a user's file. Besides the
// sanitizers, it stops on any broken promise: a refusal that left data in the model or does not
// name its line, a written text that does not read back or changes, or a broken import.
#include "abc/AbcPiecesModel.h"
#include "lta/LtaReader.h"
#include "lta/LtaWriter.h"
#include "tests/hostile/HostileImport.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace
{

[[noreturn]] void Broken(const std::string& promise)
{
    std::fprintf(stderr, "lta_fuzzer: %s\n", promise.c_str());
    std::abort();
}

void ReadBack(const CAbcPiecesModel& model)
{
    std::string text;
    Warnings warnings;
    try
    {
        WriteLta(model, text, warnings);
    }
    catch (const CLtaWriteError& error)
    {
        // A model read from LTA holds only finite numbers and names its nodes and shapes once.
        if (error.GetKind() != CLtaWriteError::Kind::TooLarge)
            Broken(std::string("a model read from LTA was not written: ") + error.what());
        return;
    }
    CAbcPiecesModel again;
    Warnings readWarnings;
    try
    {
        ReadLta(text, again, readWarnings);
    }
    catch (const CAbcFileError& error)
    {
        Broken(std::string("a written text did not read back: ") + error.what());
    }
    std::string second;
    Warnings none;
    WriteLta(again, second, none);
    if (second != text)
        Broken("a text read back was not written again byte for byte");
}

// The import opens files by name; a memory-backed file keeps each run off the disk.
const std::string& MemoryPath(const std::uint8_t* data, std::size_t size)
{
    static const int fd = memfd_create("lta-fuzz-input", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0 ||
        (size != 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)))
        Broken("the input could not be put in a memory file");
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        CAbcPiecesModel model;
        Warnings warnings;
        bool read = false;
        try
        {
            ReadLta(text, model, warnings);
            read = true;
        }
        catch (const CLtaFileError& error)
        {
            if (std::string_view(error.what()).rfind("line ", 0) != 0)
                Broken(std::string("a refusal does not name its line: ") + error.what());
            if (!model.m_nodes.empty() || !model.m_pieces.empty() || !model.m_animations.empty())
                Broken("a refused text left data in the model");
        }
        if (read)
            ReadBack(model);
    }
    const HostileOutcome outcome = ImportHostile(MemoryPath(data, size), size);
    for (const std::string& problem : outcome.problems)
        std::fprintf(stderr, "import of a %zu-byte text: %s\n", size, problem.c_str());
    if (!outcome.problems.empty())
        std::abort();
    return 0;
}
