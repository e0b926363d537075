// The benchmarks' console report, keeping the times for the summary.
#ifndef VORNICK_BENCH_RECORDINGREPORTER_H
#define VORNICK_BENCH_RECORDINGREPORTER_H

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench
{

// The statistic by which a step counts: other work on the machine only ever slows a run down, so
// each step is taken at its fastest.
double Fastest(const std::vector<double>& times);

// The console report, keeping each benchmark's real time per iteration in milliseconds: the
// fastest of its repetitions.
class CRecordingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    std::optional<double> Milliseconds(const std::string& model, const char* step) const;

private:
    std::map<std::string, std::vector<double>> m_times;
};

} // namespace bench

#endif
