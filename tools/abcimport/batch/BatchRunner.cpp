/*
 * Converts the jobs of a batch on several threads and returns the results in the order of the
 * jobs, whichever finishes first. The workers share one object: an atomic counter hands out the
 * jobs, each result goes into a slot of its own, and a mutex covers the counts and the progress
 * display. The results may be taken only after the threads have been joined.
 */
#include "tools/abcimport/batch/BatchRunner.h"

#include "tools/abcimport/module/PlugInModule.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

namespace
{

class Batch
{
public:
    Batch(const std::vector<ConversionJob>& jobs, const std::string& plugInPath,
          const OutputSettings& settings, CBatchProgress& progress)
        : m_jobs(jobs), m_plugInPath(plugInPath), m_settings(settings), m_progress(progress),
          m_results(jobs.size())
    {
    }

    void Work()
    {
        // Each worker has its own module for as long as it runs. Without a plug-in path there is
        // none, and ConvertOne gets a null pointer.
        std::optional<CPlugInModule> module;
        if (!m_plugInPath.empty())
            module.emplace(m_plugInPath);
        // The atomic increment gives every index to one worker only. Each worker stops at its
        // first index past the end, so 10 jobs and 3 workers leave the counter at 13.
        for (std::size_t i = m_next++; i < m_jobs.size(); i = m_next++)
        {
            Report([&] { m_progress.Started(m_jobs[i].shown); });
            // A module that is not ready does not stop the worker: each job it takes is recorded
            // as failed with the module's problem, so no slot stays unfilled.
            if (module && !module->Ready())
                m_results[i] = Conversion::Failed(kExitUsage, m_plugInPath, module->Problem());
            else
                m_results[i] = ConvertOne(m_jobs[i], m_settings, module ? &*module : nullptr);
            Report(
                [&]
                {
                    // Counted under the same lock as the display call, so the numbers shown rise
                    // by one each time and never go back.
                    ++m_done;
                    const ExitStatus status = m_results[i].status;
                    // Counted as the summary counts them: unwritten files apart from refusals.
                    m_refused += status == kExitImported || status == kExitCannotWrite ? 0 : 1;
                    m_progress.Finished(m_jobs[i].shown, status, m_done, m_jobs.size(), m_refused);
                });
        }
    }

    // Moves the results out, so it is meant to be called once, after the workers have ended.
    std::vector<Conversion> TakeResults() { return std::move(m_results); }

private:
    template <class F> void Report(F report)
    {
        const std::lock_guard lock(m_mutex);
        report();
    }

    const std::vector<ConversionJob>& m_jobs;
    const std::string& m_plugInPath;
    const OutputSettings& m_settings;
    CBatchProgress& m_progress;
    // Sized in the constructor and never resized, which lets workers write to different slots
    // without the lock.
    std::vector<Conversion> m_results;
    std::atomic<std::size_t> m_next{0};
    std::mutex m_mutex;
    std::size_t m_done = 0, m_refused = 0;
};

} // namespace

std::vector<Conversion> RunBatch(const std::vector<ConversionJob>& jobs, unsigned workers,
                                 const std::string& plugInPath, const OutputSettings& settings,
                                 CBatchProgress& progress)
{
    Batch batch(jobs, plugInPath, settings, progress);
    // At least one thread and no more than there are jobs: 8 workers for 3 jobs make 3 threads,
    // and 0 workers make 1. With no jobs the single thread finds nothing to do.
    const auto count = std::max<std::size_t>(1, std::min<std::size_t>(workers, jobs.size()));
    {
        // The threads are joined when this vector is destroyed at the end of the inner block.
        // Without that block, End and TakeResults would run while workers were still busy.
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < count; ++i)
            threads.emplace_back([&batch] { batch.Work(); });
    }
    progress.End();
    return batch.TakeResults();
}
