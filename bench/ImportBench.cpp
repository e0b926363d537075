// abc_bench: how close an import comes to the cost of just reading the file, step by step, and
// how it compares with the export library loading the same geometry from a GLB file.
#include "bench/BenchModels.h"
#include "bench/ChildProcess.h"
#include "bench/GlbReference.h"
#include "bench/ImportSteps.h"
#include "bench/PlugInRunner.h"
#include "bench/Results.h"
#include "bench/WholeFile.h"
#include "modellib/HostModel.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <sstream>

#include <sys/resource.h>

namespace
{

using namespace bench;

struct BenchModel
{
    ModelFacts facts;
    std::string abcPath;
    std::string glbPath;
};

// One step in a process of its own: "import" or "start" with the plug-in, or "read". Run three
// times, the fastest counts, like the steps timed in this process.
FreshRun RunFresh(const std::string& mode, const std::vector<std::string>& files)
{
    std::vector<std::string> arguments{mode};
    if (mode != "read")
        arguments.push_back(VORNICK_PLUGIN_PATH);
    arguments.insert(arguments.end(), files.begin(), files.end());
    FreshRun fastest;
    for (int run = 0; run < 3; ++run)
    {
        const ChildRun child = RunChild(VORNICK_IMPORT_ONCE_PATH, arguments);
        FreshRun fresh;
        std::istringstream words(child.output);
        if (!child.exitedWithZero || !(words >> fresh.peakBytes >> fresh.milliseconds))
            throw std::runtime_error("the step \"" + mode + "\" in a process of its own failed");
        if (run == 0 || fresh.milliseconds < fastest.milliseconds)
            fastest = fresh;
    }
    return fastest;
}

// The converter's own GLB when it writes one; otherwise the host model exported by the library.
void WriteGlb(BenchModel& model, PlugInInterface& plugIn)
{
    model.glbPath = model.abcPath.substr(0, model.abcPath.size() - 4) + ".glb";
    const ChildRun converted =
        RunChild(VORNICK_ABCIMPORT_PATH, {model.abcPath, "-o", model.glbPath});
    if (converted.exitedWithZero && IsGlb(model.glbPath))
        model.facts.glbSource = "abcimport";
    else
    {
        HostModelPtr host = MakeHostModel();
        const std::string problem = ImportThroughPlugIn(plugIn, host.get(), model.abcPath);
        if (!problem.empty())
            throw std::runtime_error(problem);
        ExportGlb(host.get(), model.glbPath);
        model.facts.glbSource = "the export library from the imported host model";
    }
    model.facts.glbBytes = std::filesystem::file_size(model.glbPath);
}

BenchModel MakeBenchModel(const ModelShape& shape, const TempFolder& folder,
                          PlugInInterface& plugIn)
{
    BenchModel model;
    model.facts.name = shape.name;
    const fixture::Bytes bytes = MakeModel(shape).Build();
    model.abcPath = folder.Write(bytes, shape.name + ".abc");
    model.facts.abcBytes = bytes.size();
    WriteGlb(model, plugIn);
    model.facts.freshImport = RunFresh("import", {model.abcPath});
    model.facts.freshFloor = RunFresh("read", {model.abcPath});
    return model;
}

// Other work on the machine only ever slows a run down, so each step is taken at its fastest.
double Fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

void Register(const BenchModel& model, const char* step,
              void (*run)(benchmark::State&, const BenchModel&))
{
    benchmark::RegisterBenchmark((model.facts.name + "/" + step).c_str(), run, model)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(0.2)
        ->Repetitions(5)
        ->ComputeStatistics("min", Fastest)
        ->DisplayAggregatesOnly();
}

long MinorFaults()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Bytes per second, and the page faults per iteration: memory that the allocator handed back to
// the system between iterations costs a fault per page when it is taken again.
void SetBytes(benchmark::State& state, std::uint64_t bytes, long faultsBefore)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["faults"] = benchmark::Counter(static_cast<double>(MinorFaults() - faultsBefore),
                                                  benchmark::Counter::kAvgIterations);
}

void Floor(benchmark::State& state, const BenchModel& model)
{
    std::vector<char> bytes;
    ReadWholeFile(model.abcPath, bytes);
    const long faults = MinorFaults();
    for (auto _ : state)
    {
        ReadWholeFile(model.abcPath, bytes);
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
    SetBytes(state, model.facts.abcBytes, faults);
}

void Load(benchmark::State& state, const BenchModel& model, bool bake)
{
    const long faults = MinorFaults();
    for (auto _ : state)
    {
        CAbcModel abc;
        LoadModel(abc, model.abcPath, bake);
        benchmark::DoNotOptimize(abc.m_vertices.data());
    }
    SetBytes(state, model.facts.abcBytes, faults);
}

void ReadUnbaked(benchmark::State& state, const BenchModel& model)
{
    Load(state, model, false);
}

void LoadBaked(benchmark::State& state, const BenchModel& model)
{
    Load(state, model, true);
}

void Build(benchmark::State& state, const BenchModel& model)
{
    CAbcModel abc;
    LoadModel(abc, model.abcPath, true);
    HostModelPtr host = MakeHostModel();
    const long faults = MinorFaults();
    for (auto _ : state)
    {
        BuildMeshes(abc, host.get());
        benchmark::ClobberMemory();
    }
    SetBytes(state, model.facts.abcBytes, faults);
}

PlugInInterface& ThePlugIn()
{
    static const PlugInPtr plugIn = LoadPlugIn(VORNICK_PLUGIN_PATH);
    return *plugIn;
}

void Import(benchmark::State& state, const BenchModel& model)
{
    HostModelPtr host = MakeHostModel();
    const long faults = MinorFaults();
    for (auto _ : state)
    {
        const std::string problem = ImportThroughPlugIn(ThePlugIn(), host.get(), model.abcPath);
        if (!problem.empty())
        {
            state.SkipWithError(problem.c_str());
            break;
        }
    }
    SetBytes(state, model.facts.abcBytes, faults);
}

void GlbImport(benchmark::State& state, const BenchModel& model)
{
    Assimp::Importer importer;
    const long faults = MinorFaults();
    for (auto _ : state)
    {
        const aiScene* scene = importer.ReadFile(model.glbPath, 0);
        if (!scene || scene->mNumMeshes == 0)
        {
            state.SkipWithError(importer.GetErrorString());
            break;
        }
        benchmark::DoNotOptimize(scene->mMeshes[0]->mVertices);
        importer.FreeScene();
    }
    SetBytes(state, model.facts.glbBytes, faults);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    try
    {
        const TempFolder folder;
        std::vector<BenchModel> models;
        for (const ModelShape& shape : {TypicalShape(), LargestShape(), DoubledKeyFramesShape()})
        {
            std::fprintf(stderr, "abc_bench: writing the %s model\n", shape.name.c_str());
            models.push_back(MakeBenchModel(shape, folder, ThePlugIn()));
        }
        for (const BenchModel& model : models)
        {
            Register(model, kFloor, Floor);
            Register(model, kRead, ReadUnbaked);
            Register(model, kLoad, LoadBaked);
            Register(model, kBuild, Build);
            Register(model, kImport, Import);
            Register(model, kGlbImport, GlbImport);
        }
        RecordingReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);

        std::vector<ModelFacts> facts;
        for (const BenchModel& model : models)
            facts.push_back(model.facts);
        PrintSummary(facts, reporter, RunFresh("start", {}).peakBytes);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "abc_bench: %s\n", error.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
