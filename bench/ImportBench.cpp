// abc_bench: how close an import comes to the cost of just reading the file, step by step, and
// how it compares with the export library loading the same geometry from a GLB file.
#include "abc/AbcGeometryWriter.h"
#include "abc/AbcPiecesWriter.h"
#include "bench/ChildProcess.h"
#include "bench/ExportSteps.h"
#include "bench/ImportSteps.h"
#include "bench/JointsSummary.h"
#include "bench/LtaSteps.h"
#include "bench/ModelShapes.h"
#include "bench/PiecesModelShape.h"
#include "bench/PlugInRunner.h"
#include "bench/PreparedModel.h"
#include "bench/Summary.h"
#include "bench/TempFolder.h"
#include "bench/WholeFile.h"
#include "convert/PiecesMeshBuilder.h"
#include "modellib/HostModel.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>

namespace
{

using namespace bench;

void Register(const PreparedModel& model, const char* step,
              void (*run)(benchmark::State&, const PreparedModel&))
{
    benchmark::RegisterBenchmark((model.facts.name + "/" + step).c_str(), run, model)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->ComputeStatistics("min", Fastest);
}

long MinorFaults(int who = RUSAGE_SELF)
{
    rusage usage{};
    ::getrusage(who, &usage);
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

void Floor(benchmark::State& state, const PreparedModel& model)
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

// The load alone: releasing the model again belongs to the next import (the whole import's row
// has it), so it runs outside the timed part.
void Load(benchmark::State& state, const PreparedModel& model, bool bake)
{
    const long faults = MinorFaults();
    for (auto _ : state)
    {
        auto abc = std::make_unique<CAbcModel>();
        LoadModel(*abc, model.abcPath, bake);
        benchmark::DoNotOptimize(abc->m_vertices.data());
        state.PauseTiming();
        abc.reset();
        state.ResumeTiming();
    }
    SetBytes(state, model.facts.abcBytes, faults);
}

void ReadUnbaked(benchmark::State& state, const PreparedModel& model)
{
    Load(state, model, false);
}

void LoadBaked(benchmark::State& state, const PreparedModel& model)
{
    Load(state, model, true);
}

void PiecesLoad(benchmark::State& state, const PreparedModel& model)
{
    const long faults = MinorFaults();
    for (auto _ : state)
    {
        auto pieces = std::make_unique<CAbcPiecesModel>();
        LoadPiecesModel(*pieces, model.abcPath);
        benchmark::DoNotOptimize(pieces->m_animations.data());
        state.PauseTiming();
        pieces.reset();
        state.ResumeTiming();
    }
    SetBytes(state, model.facts.abcBytes, faults);
}

void Build(benchmark::State& state, const PreparedModel& model)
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

void Import(benchmark::State& state, const PreparedModel& model)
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

// The joints of every animation, after the meshes of a fresh import; the seconds per key beside.
void Joints(benchmark::State& state, const PreparedModel& model)
{
    CAbcPiecesModel pieces;
    LoadPiecesModel(pieces, model.abcPath);
    HostModelPtr host = MakeHostModel();
    std::uint64_t keys = 0;
    const long faults = MinorFaults();
    for (auto _ : state)
    {
        state.PauseTiming();
        msModel_Destroy(host.get());
        CPiecesMeshBuilder(pieces).Build(host.get());
        // Every run takes its memory as a fresh import does: what the last one freed goes back to
        // the system, whatever the allocator's thresholds would keep for a model of this size.
        malloc_trim(0);
        state.ResumeTiming();
        keys = AddAllJoints(pieces, host.get());
        benchmark::ClobberMemory();
    }
    state.counters["per-key"] = benchmark::Counter(static_cast<double>(keys),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    SetBytes(state, model.facts.abcBytes, faults);
}

void GlbImport(benchmark::State& state, const PreparedModel& model)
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

// abcimport as a user runs it, start to end: the JSON export is the yardstick of the others.
void Convert(benchmark::State& state, const PreparedModel& model, const char* extension)
{
    const std::string output =
        model.abcPath.substr(0, model.abcPath.size() - 4) + "-converted." + extension;
    // The faults are the converter's own, counted as those of every child waited for.
    const long faults = MinorFaults(RUSAGE_CHILDREN);
    for (auto _ : state)
    {
        const ChildRun run =
            RunChild(VORNICK_ABCIMPORT_PATH, {"-q", "--force", model.abcPath, "-o", output});
        if (!run.exitedWithZero)
        {
            state.SkipWithError(("abcimport could not write " + output).c_str());
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * model.facts.abcBytes));
    state.counters["faults"] =
        benchmark::Counter(static_cast<double>(MinorFaults(RUSAGE_CHILDREN) - faults),
                           benchmark::Counter::kAvgIterations);
}

void JsonExport(benchmark::State& state, const PreparedModel& model)
{
    Convert(state, model, "json");
}

void GltfExport(benchmark::State& state, const PreparedModel& model)
{
    Convert(state, model, "gltf");
}

void GlbExport(benchmark::State& state, const PreparedModel& model)
{
    Convert(state, model, "glb");
}

void Ms3dExport(benchmark::State& state, const PreparedModel& model)
{
    Convert(state, model, "ms3d");
}

// The model loaded once, as the way back starts from it, then written to a file beside the input
// in every run.
void AbcWrite(benchmark::State& state, const PreparedModel& model, bool pieces)
{
    const std::string output = model.abcPath.substr(0, model.abcPath.size() - 4) + "-written.abc";
    CAbcModel geometry;
    CAbcPiecesModel later;
    if (pieces)
        LoadPiecesModel(later, model.abcPath);
    else
        LoadModel(geometry, model.abcPath, false);
    const long faults = MinorFaults();
    for (auto _ : state)
    {
        if (pieces)
            CAbcPiecesWriter(later).WriteFile(output);
        else
            CAbcGeometryWriter(geometry).WriteFile(output);
    }
    SetBytes(state, model.facts.abcBytes, faults);
    // The benchmark files are written as the game's are laid out: the way back gives them again.
    std::vector<char> input, written;
    ReadWholeFile(model.abcPath, input);
    ReadWholeFile(output, written);
    if (input != written)
        state.SkipWithError("the written file differs from the one read");
}

void GeometryAbcWrite(benchmark::State& state, const PreparedModel& model)
{
    AbcWrite(state, model, false);
}

void PiecesAbcWrite(benchmark::State& state, const PreparedModel& model)
{
    AbcWrite(state, model, true);
}

} // namespace

int main(int argc, char** argv)
{
    // Five short repetitions of each step, shown as their aggregates, unless the command line
    // says otherwise: its own flags come after these and win.
    std::vector<char*> arguments{argv[0]};
    std::string defaults[] = {"--benchmark_min_time=0.2", "--benchmark_repetitions=5",
                              "--benchmark_display_aggregates_only=true"};
    for (std::string& flag : defaults)
        arguments.push_back(flag.data());
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 2;
    try
    {
        const CTempFolder folder;
        std::vector<PreparedModel> models;
        for (const ModelShape& shape : {TypicalShape(), LargestShape(), DoubledKeyFramesShape()})
        {
            std::fprintf(stderr, "abc_bench: writing the %s model\n", shape.name.c_str());
            models.push_back(PrepareModel(shape, folder, ThePlugIn()));
        }
        for (const PreparedModel& model : models)
        {
            Register(model, kFloor, Floor);
            Register(model, kRead, ReadUnbaked);
            Register(model, kLoad, LoadBaked);
            Register(model, kBuild, Build);
            Register(model, kImport, Import);
            Register(model, kGlbImport, GlbImport);
            if (model.facts.name != LargestShape().name)
                continue;
            Register(model, kJsonExport, JsonExport);
            Register(model, kGltfExport, GltfExport);
            Register(model, kGlbExport, GlbExport);
            Register(model, kMs3dExport, Ms3dExport);
            Register(model, kAbcWrite, GeometryAbcWrite);
        }
        // The later versions have no bake, so their load is the read.
        std::vector<PreparedModel> piecesModels;
        for (const PiecesShape& shape : {LargestPiecesShape(), DoubledAnimationsShape()})
        {
            std::fprintf(stderr, "abc_bench: writing the %s model\n", shape.name.c_str());
            piecesModels.push_back(
                PrepareModel(shape.name, MakePiecesModel(shape).Build(), folder, ThePlugIn()));
        }
        // The largest later model as LTA: its read against the ABC load, its write against the
        // JSON export of the same model.
        const PreparedModel& largestLater = piecesModels.front();
        const std::string ltaPath = PrepareLta(largestLater, folder);
        Register(largestLater, kJsonExport, JsonExport);
        benchmark::RegisterBenchmark((largestLater.facts.name + "/" + kLtaRead).c_str(),
                                     [ltaPath](benchmark::State& state)
                                     { LtaRead(state, ltaPath); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->ComputeStatistics("min", Fastest);
        benchmark::RegisterBenchmark((largestLater.facts.name + "/" + kLtaWrite).c_str(),
                                     [path = largestLater.abcPath](benchmark::State& state)
                                     { LtaWrite(state, path); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->ComputeStatistics("min", Fastest);
        for (const PreparedModel& model : piecesModels)
        {
            Register(model, kFloor, Floor);
            Register(model, kLoad, PiecesLoad);
            Register(model, kImport, Import);
            Register(model, kGlbImport, GlbImport);
            if (model.facts.name == LargestPiecesShape().name)
            {
                Register(model, kJsonExport, JsonExport);
                Register(model, kAbcWrite, PiecesAbcWrite);
            }
            // Each run is a few hundred milliseconds; more of them give the fastest a fair chance
            // on a busy machine.
            benchmark::RegisterBenchmark((model.facts.name + "/" + kJoints).c_str(), Joints, model)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Repetitions(12)
                ->ComputeStatistics("min", Fastest);
            if (model.facts.name != LargestPiecesShape().name)
                continue;
            Register(model, kImportWithJoints, ImportWithJoints);
            Register(model, kExport, ExportBack);
        }
        CRecordingReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);

        std::vector<ModelFacts> facts;
        for (const PreparedModel& model : models)
            facts.push_back(model.facts);
        for (const PreparedModel& model : piecesModels)
            facts.push_back(model.facts);
        PrintSummary(facts, reporter, RunFresh("start", {}).peakBytes,
                     {LargestShape().name, DoubledKeyFramesShape().name, "the keyframes"},
                     {LargestPiecesShape().name, DoubledAnimationsShape().name, "the animations"});
        PrintJointsSummary(reporter, LargestPiecesShape().name, DoubledAnimationsShape().name,
                           LargestShape().name);
        std::printf("\nLTA:\n");
        PrintLtaTargets(reporter, LargestPiecesShape().name);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "abc_bench: %s\n", error.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
