/*
 * Picks the time that counts out of the reported runs, stores it in milliseconds under
 * "model/step", and passes the runs on to the console report.
 */
#include "bench/RecordingReporter.h"

#include <algorithm>
#include <numeric>

namespace bench
{
namespace
{

double ToMilliseconds(double time, benchmark::TimeUnit unit)
{
    // The multiplier is units per second: 5000 microseconds become 5000 * 1e3 / 1e6 = 5 ms.
    return time * 1e3 / benchmark::GetTimeUnitMultiplier(unit);
}

} // namespace

double Fastest(const std::vector<double>& times)
{
    // The list must not be empty, as the end iterator would then be dereferenced.
    return *std::min_element(times.begin(), times.end());
}

void CRecordingReporter::ReportRuns(const std::vector<Run>& runs)
{
    // With repetitions a step counts at its fastest; a single run counts as it is.
    for (const Run& run : runs)
    {
        const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
        const bool single = run.run_type == Run::RT_Iteration && runs.size() == 1;
        if ((fastest || single) && !run.error_occurred)
            m_times[run.run_name.function_name].push_back(
                ToMilliseconds(run.GetAdjustedRealTime(), run.time_unit));
    }
    ConsoleReporter::ReportRuns(runs);
}

std::optional<double> CRecordingReporter::Milliseconds(const std::string& model,
                                                       const char* step) const
{
    // function_name is the registered name without suffixes such as the repetitions, so this key
    // matches it.
    const auto found = m_times.find(model + "/" + step);
    if (found == m_times.end() || found->second.empty())
        return std::nullopt;
    const std::vector<double>& times = found->second;
    return std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
}

} // namespace bench
