// Every test executable runs in a temporary folder of its own: made before anything else of the
// program runs, named by both TEST_TMPDIR (testing::TempDir()) and TMPDIR
// (std::filesystem::temp_directory_path(), and the programs a test starts), and removed with all it
// holds when the program ends, so that no run leaves a file in the system's temporary folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace
{

class CTestRunFolder
{
public:
    CTestRunFolder()
    {
        // Inside the folder the caller gave, so that runs side by side stay apart.
        const char* given = std::getenv("TEST_TMPDIR");
        if (!given || !*given)
            given = std::getenv("TMPDIR");
        std::string pattern = std::string(given && *given ? given : "/tmp");
        while (pattern.size() > 1 && pattern.back() == '/')
            pattern.pop_back();
        pattern += "/vornick-test-XXXXXX";
        if (!mkdtemp(pattern.data()))
        {
            std::perror(("cannot make the tests' temporary folder " + pattern).c_str());
            std::exit(2);
        }
        m_path = pattern;
        setenv("TEST_TMPDIR", (m_path + "/").c_str(), 1);
        setenv("TMPDIR", m_path.c_str(), 1);
    }

    ~CTestRunFolder()
    {
        // A forked child (a death test's) ends through _exit and never gets here; only the
        // process that made the folder removes it.
        if (getpid() != m_owner)
            return;
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
        if (error)
            std::fprintf(stderr, "cannot remove the tests' temporary folder %s: %s\n",
                         m_path.c_str(), error.message().c_str());
    }

    CTestRunFolder(const CTestRunFolder&) = delete;
    CTestRunFolder& operator=(const CTestRunFolder&) = delete;

private:
    std::string m_path;
    pid_t m_owner = getpid();
};

// Before every other object of the program, so that none of them sees the system's folder.
__attribute__((init_priority(101))) CTestRunFolder g_runFolder;

} // namespace
