/*
 * Prints the closing report of a benchmark run: first a table of step times for each model, then
 * the targets with their verdicts. Times come from the reporter by model and step name, while file
 * sizes and fresh-process figures come from the model facts. A step that was not timed leaves out
 * its row and the targets that need it, so a partial run still gives a report. Verdicts are taken
 * on unrounded values, and only then is the text formatted.
 */
#include "bench/Summary.h"

#include <cstdio>

namespace bench
{
namespace
{

// Decimal, not 1024 x 1024. Megabytes per millisecond therefore equal gigabytes per second: 10 MB
// copied in 2 ms is 5 GB/s.
constexpr double kMegabyte = 1e6;

// The caller decides `met`, because the two texts are already rounded: a ratio of 3.004 shows as
// 3.00 x and still misses a limit of 3.
void PrintTarget(const std::string& what, const std::string& measured, const std::string& limit,
                 bool met)
{
    std::printf("  %-52s %14s %14s  %s\n", what.c_str(), measured.c_str(), limit.c_str(),
                met ? "met" : "MISSED");
}

// The unit brings its own leading space, so 2.5 with " x" becomes "2.50 x". Text beyond 63
// characters would be cut off.
std::string Number(double value, const char* unit = "")
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%s", value, unit);
    return text;
}

void PrintSteps(const ModelFacts& model, const CRecordingReporter& timings)
{
    const double abcMegabytes = static_cast<double>(model.abcBytes) / kMegabyte;
    const std::optional<double> floor = timings.Milliseconds(model.name, kFloor);
    std::printf("%s: %.2f MB of ABC, %.2f MB of GLB (written by %s)\n", model.name.c_str(),
                abcMegabytes, static_cast<double>(model.glbBytes) / kMegabyte,
                model.glbSource.c_str());
    for (const char* step : {kFloor, kRead, kLoad, kBuild, kImport, kGlbImport, kJsonExport,
                             kGltfExport, kGlbExport, kAbcWrite, kLtaRead, kLtaWrite})
    {
        const std::optional<double> ms = timings.Milliseconds(model.name, step);
        if (!ms)
            continue;
        // The GLB importer is measured per megabyte of its own input.
        const bool glb = std::string(step) == kGlbImport;
        const double megabytes =
            glb ? static_cast<double>(model.glbBytes) / kMegabyte : abcMegabytes;
        // A step of 12 ms on a 4 MB file shows 3.000 ms/MB. The row stays open for the floor
        // columns until the newline below.
        std::printf("  %-12s %10.3f ms %10.3f ms/MB", step, *ms, *ms / megabytes);
        if (floor)
            std::printf(" %8.2f x floor", *ms / *floor);
        // How fast the system copies from its page cache depends on how the file landed there.
        if (std::string(step) == kFloor)
            std::printf("   (%.2f GB/s)", abcMegabytes / *ms);
        std::printf("\n");
    }
    // Once each in a new process, whose memory comes fresh from the system.
    const double freshFloor = model.freshFloor.milliseconds;
    const double freshImport = model.freshImport.milliseconds;
    // The fresh floor is its own reference, hence the fixed 1.0. The fresh import is divided by it
    // rather than by the warm floor above, so both sides of the ratio pay for new memory.
    std::printf("  %-12s %10.3f ms %10.3f ms/MB %8.2f x fresh floor\n", "fresh-floor", freshFloor,
                freshFloor / abcMegabytes, 1.0);
    std::printf("  %-12s %10.3f ms %10.3f ms/MB %8.2f x fresh floor\n", "fresh-import", freshImport,
                freshImport / abcMegabytes, freshImport / freshFloor);
}

} // namespace

void PrintSummary(const std::vector<ModelFacts>& models, const CRecordingReporter& timings,
                  std::uint64_t baselineBytes, const LoadTarget& geometry, const LoadTarget& pieces)
{
    std::printf(
        "\nEach step against the floor (the whole file read into memory with one read):\n"
        "  read: the load without the bake; load: Serialize, with the bake (versions 9 to 12\n"
        "  have none); build: the meshes into a stand-in host model; import: the whole\n"
        "  import through the plug-in\n"
        "  module, its dialog answered by a script, releasing the last import's model;\n"
        "  glb-import: the export library loading the same meshes from a GLB file;\n"
        "  json-, gltf-, glb-export: abcimport converting the file, a process per run;\n"
        "  abc-write: the loaded model written back to an ABC file.\n"
        "  Each at its fastest of its repetitions, in this process, memory warm.\n");
    for (const ModelFacts& model : models)
        PrintSteps(model, timings);

    std::printf("\nTargets:\n");
    // Pointers let one loop serve both targets without copying their strings.
    for (const LoadTarget* target : {&geometry, &pieces})
    {
        const std::string& largest = target->largest;
        const auto floor = timings.Milliseconds(largest, kFloor);
        const auto load = timings.Milliseconds(largest, kLoad);
        const auto import = timings.Milliseconds(largest, kImport);
        if (floor && load)
            PrintTarget(largest + ": load <= 3 x floor", Number(*load / *floor, " x"), "3.00 x",
                        *load <= 3 * *floor);
        if (floor && import)
            PrintTarget(largest + ": whole import <= 5 x floor", Number(*import / *floor, " x"),
                        "5.00 x", *import <= 5 * *floor);
        // The JSON export of the same model is the yardstick here, not the floor; an equal time
        // still meets the target.
        const auto json = timings.Milliseconds(largest, kJsonExport);
        for (const char* step : {kGltfExport, kGlbExport, kAbcWrite})
        {
            const auto exported = timings.Milliseconds(largest, step);
            if (json && exported)
                PrintTarget(largest + ": " + step + " <= json-export",
                            Number(*exported / *json, " x"), "1.00 x", *exported <= *json);
        }
        // Twice the load plus 10 % is 2 x 1.1 = 2.2: with 100 ms for the single model, 215 ms for
        // the doubled one is met and 225 ms is missed.
        const auto doubledLoad = timings.Milliseconds(target->doubled, kLoad);
        if (load && doubledLoad)
            PrintTarget("twice " + target->doubledWhat + ": load grows <= 2 x + 10 %",
                        Number(*doubledLoad / *load, " x"), "2.20 x", *doubledLoad <= 2.2 * *load);
    }
    for (const ModelFacts& model : models)
    {
        const auto import = timings.Milliseconds(model.name, kImport);
        const auto glb = timings.Milliseconds(model.name, kGlbImport);
        // A model without a GLB file has a size of zero, which must not become a divisor below.
        if (import && glb && model.glbBytes != 0)
        {
            // Each importer is divided by the size of its own file: 20 ms for 10 MB of ABC is 2.00
            // ms/MB and beats 12 ms for 4 MB of GLB at 3.00, though it takes longer in total.
            const double ours = *import / (static_cast<double>(model.abcBytes) / kMegabyte);
            const double theirs = *glb / (static_cast<double>(model.glbBytes) / kMegabyte);
            PrintTarget(model.name + ": whole import per MB <= GLB import per MB",
                        Number(ours, " ms/MB"), Number(theirs, " ms/MB"), ours <= theirs);
        }
    }
    for (const ModelFacts& model : models)
    {
        // Zero means that no peak was recorded; compared with the limit, it would pass as met.
        if (model.freshImport.peakBytes == 0)
            continue;
        // In bytes, like the peak: a 10 MB file may use 15 + 32 = 47 MB.
        const double limit = 1.5 * static_cast<double>(model.abcBytes) + 32 * kMegabyte;
        PrintTarget(model.name + ": peak memory <= 1.5 x file + 32 MB",
                    Number(static_cast<double>(model.freshImport.peakBytes) / kMegabyte, " MB"),
                    Number(limit / kMegabyte, " MB"),
                    static_cast<double>(model.freshImport.peakBytes) <= limit);
    }
    // The baseline is shown for comparison only and is not subtracted from the peaks above.
    std::printf(
        "  (peak memory is the whole process's; stopping before the import it is %.2f MB)\n",
        static_cast<double>(baselineBytes) / kMegabyte);
}

} // namespace bench
