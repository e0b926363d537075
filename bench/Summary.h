// The summary that a benchmark run ends with: every step as a ratio to the floor of the same run,
// per model and per megabyte, with the targets the import is held to.
#ifndef VORNICK_BENCH_SUMMARY_H
#define VORNICK_BENCH_SUMMARY_H

#include "bench/RecordingReporter.h"

#include <cstdint>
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
// The converter end to end, one abcimport process per run, writing the model in one format.
inline constexpr const char* kJsonExport = "json-export";
inline constexpr const char* kGltfExport = "gltf-export";
inline constexpr const char* kGlbExport = "glb-export";
inline constexpr const char* kMs3dExport = "ms3d-export";
// The loaded model written back as an ABC file, in this process.
inline constexpr const char* kAbcWrite = "abc-write";
// The model's LTA text read from its file into a new model, and written from the loaded model.
inline constexpr const char* kLtaRead = "lta-read";
inline constexpr const char* kLtaWrite = "lta-write";
// The joints of an import: their plan and every host call, after the meshes.
inline constexpr const char* kJoints = "joints";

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

// A model the load targets hold, and the same with twice what most of its bytes are.
struct LoadTarget
{
    std::string largest;
    std::string doubled;
    std::string doubledWhat; // "the keyframes"
};

// `baselineBytes` is the peak of the fresh import's process when it stops before the import; the
// targets of a single model are those of `geometry` and of `later`, one of each layout.
void PrintSummary(const std::vector<ModelFacts>& models, const CRecordingReporter& timings,
                  std::uint64_t baselineBytes, const LoadTarget& geometry,
                  const LoadTarget& pieces);

} // namespace bench

#endif
