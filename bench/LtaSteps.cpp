/*
 * Prepares an LTA copy of a benchmark model, times reading and writing that format, and judges
 * both against other steps. The preparation comes first, as it yields the path that the read
 * benchmark takes; the write benchmark loads the ABC file itself, before its timed loop. The
 * verdicts come last, from the times the reporter kept.
 */
#include "bench/LtaSteps.h"

#include "bench/ImportSteps.h"
#include "bench/Summary.h"
#include "lta/LtaReader.h"
#include "lta/LtaWriter.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace bench
{

std::string PrepareLta(const PreparedModel& model, const CTempFolder& folder)
{
    CAbcPiecesModel pieces;
    LoadPiecesModel(pieces, model.abcPath);
    std::string text;
    Warnings warnings;
    WriteLta(pieces, text, warnings);
    // Goes to stderr, apart from the summary lines on stdout; the size is in millions of bytes.
    std::fprintf(stderr, "abc_bench: %s as LTA: %.2f MB\n", model.facts.name.c_str(),
                 static_cast<double>(text.size()) / 1e6);
    return folder.Write(fixture::Bytes(text.begin(), text.end()), model.facts.name + ".lta");
}

void LtaRead(benchmark::State& state, const std::string& ltaPath)
{
    std::uint64_t bytes = 0;
    for (auto _ : state)
    {
        auto pieces = std::make_unique<CAbcPiecesModel>();
        Warnings warnings;
        ReadLtaFile(ltaPath, *pieces, warnings);
        bytes = pieces->m_animations.size();
        benchmark::DoNotOptimize(pieces->m_animations.data());
        // Releasing the model is kept out of the measured time. Without the reset inside the
        // pause, it would be destroyed at the end of the iteration, with the clock running.
        state.PauseTiming();
        pieces.reset();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(bytes);
}

void LtaWrite(benchmark::State& state, const std::string& abcPath)
{
    CAbcPiecesModel pieces;
    LoadPiecesModel(pieces, abcPath);
    std::string text;
    for (auto _ : state)
    {
        Warnings warnings;
        WriteLta(pieces, text, warnings);
        benchmark::DoNotOptimize(text.data());
    }
    // Total output is the last text's size times the iterations: 10 runs of 5,000,000 characters
    // count as 50,000,000 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void PrintLtaTargets(const CRecordingReporter& timings, const std::string& model)
{
    const auto load = timings.Milliseconds(model, kLoad);
    const auto read = timings.Milliseconds(model, kLtaRead);
    const auto json = timings.Milliseconds(model, kJsonExport);
    const auto write = timings.Milliseconds(model, kLtaWrite);
    auto line = [](const std::string& what, double ratio, double limit)
    {
        std::printf("  %-52s %12.2f x %12.2f x  %s\n", what.c_str(), ratio, limit,
                    ratio <= limit ? "met" : "MISSED");
    };
    // A load of 10 ms and a read of 75 ms give 7.50 x, within 8.
    if (load && read)
        line(model + ": lta-read <= 8 x load", *read / *load, 8);
    if (json && write)
        line(model + ": lta-write <= 3 x json-export", *write / *json, 3);
}

} // namespace bench
