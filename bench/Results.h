// What one benchmark run found, and the summary it ends with: every step as a ratio to the floor
// of the same run, per model and per megabyte, with the targets the import is held to.
#ifndef VORNICK_BENCH_RESULTS_H
#define VORNICK_BENCH_RESULTS_H

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench
{

// The timed steps, in the order the summary lists them; a benchmark is named "model/step".
inline constexpr const char* kFloor = "floor";
inline constexpr const char* kRead = "read";
inline constexpr const char* kLoad = "load";
inline constexpr const char* kBuild = "build";
inline constexpr const char* kImport = "import";
inline constexpr const char* kGlbImport = "glb-import";

// One step in a process of its own, as in a host that has just started.
struct FreshRun
{
    std::uint64_t peakBytes = 0; // peak resident set of the whole process
    double milliseconds = 0;
};

struct ModelFacts
{
    std::string name;
    std::uint64_t abcBytes = 0;
    std::uint64_t glbBytes = 0;
    std::string glbSource; // who wrote the GLB file
    FreshRun freshImport;  // one whole import
    FreshRun freshFloor;   // the file read into new memory with one read
};

// The console report, keeping each benchmark's real time per iteration in milliseconds: the
// fastest of its repetitions.
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    std::optional<double> Milliseconds(const std::string& model, const char* step) const;

private:
    std::map<std::string, std::vector<double>> m_times;
};

// `baselineBytes` is the peak of the same process when it stops before the import.
void PrintSummary(const std::vector<ModelFacts>& models, const RecordingReporter& timings,
                  std::uint64_t baselineBytes);

} // namespace bench

#endif
