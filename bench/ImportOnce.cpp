// abc_import_once: one whole import through the plug-in module and nothing else; it prints the
// peak resident memory of its own process, in bytes, as its one line of output.
// Usage: abc_import_once MODULE FILE.abc, or abc_import_once MODULE to stop before the import.
#include "bench/PlugInRunner.h"
#include "modellib/HostModel.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

namespace
{

// The kernel's high-water mark of this process's resident set. Unlike the figure that a parent
// gets from wait4, it leaves out what the parent held before this program was started.
unsigned long long PeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
    {
        if (word == "VmHWM:")
        {
            unsigned long long kibibytes = 0;
            status >> kibibytes;
            return kibibytes * 1024;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3)
    {
        std::fprintf(stderr, "usage: abc_import_once MODULE [FILE.abc]\n");
        return 2;
    }
    try
    {
        bench::PlugInPtr plugIn = bench::LoadPlugIn(argv[1]);
        HostModelPtr host = MakeHostModel();
        if (argc == 3)
        {
            const std::string problem = bench::ImportThroughPlugIn(*plugIn, host.get(), argv[2]);
            if (!problem.empty())
            {
                std::fprintf(stderr, "abc_import_once: %s\n", problem.c_str());
                return 1;
            }
        }
        std::printf("%llu\n", PeakResidentBytes());
        return 0;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "abc_import_once: %s\n", error.what());
        return 1;
    }
}
