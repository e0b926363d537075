// libFuzzer target: every input is one ABC file, imported through the whole path a user's file
// takes (section scan, every reader, the bake, the limits, the mesh builder, then the joints of
// every animation) into a host model that already holds something, then through what the
// converter makes of it: the --info report in text and JSON and, for a file of pieces, the skinned
// export into memory. Besides the sanitizers, it stops on any broken promise: a refusal that
// changed the host model or built one, a malformed built model, a joint or key of the host model
// that is not finite, a skinned glTF document that breaks the format's rules (a value that is not
// finite, min and max missing or unlike the data, an accessor of the wrong type), or heap use out
// of proportion to the file. Every model it loads is also written back, and the written file must
// load and import exactly as the input did.
#include "tests/hostile/HostileConvert.h"
#include "tests/hostile/HostileImport.h"
#include "tests/hostile/HostileReSave.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace
{

// The loader opens files by name; a memory-backed file keeps each run off the disk.
class MemoryFile
{
public:
    MemoryFile() : m_fd(memfd_create("abc-fuzz-input", 0))
    {
        if (m_fd < 0)
        {
            std::perror("memfd_create");
            std::abort();
        }
        m_path = "/proc/self/fd/" + std::to_string(m_fd);
    }

    const std::string& Fill(const std::uint8_t* data, std::size_t size)
    {
        if (ftruncate(m_fd, 0) != 0 ||
            (size != 0 && pwrite(m_fd, data, size, 0) != static_cast<ssize_t>(size)))
        {
            std::perror("writing the fuzz input");
            std::abort();
        }
        return m_path;
    }

private:
    int m_fd;
    std::string m_path;
};

// The way back: false, with the broken promises told, when the input's model written back loads or
// imports otherwise than the input.
bool ReSavesAsRead(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> problems = ReSave({data, size}).problems;
    for (const std::string& problem : problems)
        std::fprintf(stderr, "re-save of a %zu-byte file: %s\n", size, problem.c_str());
    return problems.empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static MemoryFile file;
    const HostileOutcome outcome = ImportHostile(file.Fill(data, size), size);
    const std::vector<std::string> converted = ConvertHostile("fuzz.abc", {data, size});
    for (const std::string& problem : outcome.problems)
        std::fprintf(stderr, "import of a %zu-byte file: %s\n", size, problem.c_str());
    for (const std::string& problem : converted)
        std::fprintf(stderr, "conversion of a %zu-byte file: %s\n", size, problem.c_str());
    const bool reSaved = ReSavesAsRead(data, size);
    if (!outcome.problems.empty() || !converted.empty() || !reSaved)
        std::abort();
    return 0;
}
