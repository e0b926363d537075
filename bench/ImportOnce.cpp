// abc_import_once: one step in a process of its own, whose memory nothing before it has warmed, as
// in a host that has just started. It prints the process's peak resident memory in bytes and the
// step's time in milliseconds, on one line.
// Usage: abc_import_once import MODULE FILE.abc   one whole import through the plug-in module
//        abc_import_once start MODULE             the same process, stopping before the import
//        abc_import_once read FILE.abc            the floor: the file read into new memory
#include "bench/PlugInRunner.h"
#include "bench/WholeFile.h"
#include "modellib/HostModel.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <functional>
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

int Report(const std::function<void()>& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("%llu %.3f\n", PeakResidentBytes(), took.count());
    return 0;
}

int Usage()
{
    std::fprintf(stderr, "usage: abc_import_once import MODULE FILE.abc | start MODULE | "
                         "read FILE.abc\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    const std::string mode = argv[1];
    try
    {
        if (mode == "read" && argc == 3)
        {
            std::vector<char> bytes;
            return Report([&] { bench::ReadWholeFile(argv[2], bytes); });
        }
        if ((mode == "import" && argc == 4) || (mode == "start" && argc == 3))
        {
            bench::PlugInPtr plugIn = bench::LoadPlugIn(argv[2]);
            HostModelPtr host = MakeHostModel();
            return Report(
                [&]
                {
                    if (mode != "import")
                        return;
                    const std::string problem =
                        bench::ImportThroughPlugIn(*plugIn, host.get(), argv[3]);
                    if (!problem.empty())
                        throw std::runtime_error(problem);
                });
        }
        return Usage();
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "abc_import_once: %s\n", error.what());
        return 1;
    }
}
