// dtx_bench: the largest texture the reader takes (4096x4096 DXT1 with its whole mip chain)
// read and decoded to RGBA, held against one read of the file, and the PNG write of the picture.
#include "bench/RecordingReporter.h"
#include "bench/TempFolder.h"
#include "bench/WholeFile.h"
#include "dtx/DtxDecoder.h"
#include "dtx/DtxReader.h"
#include "tests/fixtures/DtxFixture.h"
#include "tools/abcimport/texture/PngWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace bench;

constexpr const char* kTexture = "dxt1-4096";
constexpr const char* kFloor = "floor";
constexpr const char* kRead = "read";
constexpr const char* kDecode = "decode";
constexpr const char* kReadDecode = "read+decode";
constexpr const char* kPngWrite = "png-write";
// The decoded picture is eight times the size of the DXT1 mip it comes from.
constexpr double kTarget = 25;

struct Texture
{
    std::string path, pngPath;
    std::uint64_t bytes = 0;
};

void Register(const char* step, void (*run)(benchmark::State&, const Texture&),
              const Texture& texture, int repetitions = 5)
{
    benchmark::RegisterBenchmark((std::string(kTexture) + "/" + step).c_str(), run, texture)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(0.2)
        ->Repetitions(repetitions)
        ->DisplayAggregatesOnly()
        ->ComputeStatistics("min", Fastest);
}

void Floor(benchmark::State& state, const Texture& texture)
{
    std::vector<char> bytes;
    ReadWholeFile(texture.path, bytes);
    for (auto _ : state)
    {
        ReadWholeFile(texture.path, bytes);
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * texture.bytes));
}

void Read(benchmark::State& state, const Texture& texture)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadDtxFile(texture.path).mip0.data());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * texture.bytes));
}

// The picture is kept from one decode to the next, as the floor keeps its bytes, so that only
// the decode itself is timed; the read and decode row below takes fresh memory each time.
void Decode(benchmark::State& state, const Texture& texture)
{
    const DtxTexture read = ReadDtxFile(texture.path);
    const DtxMip& mip = read.mips[0];
    RgbaPicture picture;
    DecodeMipInto(read.header.format, mip.width, mip.height, read.mip0, picture);
    for (auto _ : state)
    {
        DecodeMipInto(read.header.format, mip.width, mip.height, read.mip0, picture);
        benchmark::DoNotOptimize(picture.rgba.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * texture.bytes));
}

void ReadDecode(benchmark::State& state, const Texture& texture)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeMip0(ReadDtxFile(texture.path)).rgba.data());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * texture.bytes));
}

void PngWrite(benchmark::State& state, const Texture& texture)
{
    const RgbaPicture picture = DecodeMip0(ReadDtxFile(texture.path));
    for (auto _ : state)
    {
        const std::string problem =
            WriteRgbaPng(picture.rgba.data(), static_cast<int>(picture.width),
                         static_cast<int>(picture.height), texture.pngPath);
        if (!problem.empty())
        {
            state.SkipWithError(problem.c_str());
            break;
        }
    }
}

void PrintSummary(const Texture& texture, const CRecordingReporter& timings)
{
    const double megabytes = static_cast<double>(texture.bytes) / 1e6;
    std::printf("\n%s: %.2f MB of DTX (mip 0 decodes to 64 MB of RGBA)\n", kTexture, megabytes);
    const std::optional<double> floor = timings.Milliseconds(kTexture, kFloor);
    for (const char* step : {kFloor, kRead, kDecode, kReadDecode, kPngWrite})
    {
        const std::optional<double> ms = timings.Milliseconds(kTexture, step);
        if (!ms)
            continue;
        std::printf("  %-12s %10.3f ms %10.3f ms/MB", step, *ms, *ms / megabytes);
        if (floor)
            std::printf(" %8.2f x floor", *ms / *floor);
        std::printf("\n");
    }
    // The target is the decode's; the read and decode row also pays for 64 MB of new memory,
    // whose pages the system hands out one fault at a time.
    const std::optional<double> decode = timings.Milliseconds(kTexture, kDecode);
    if (!floor || !decode)
        return;
    const double ratio = *decode / *floor;
    std::printf("Target:\n  %-40s %8.2f x floor %8.2f x floor  %s\n", "decode of mip 0", ratio,
                kTarget, ratio <= kTarget ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    try
    {
        const CTempFolder folder;
        std::fprintf(stderr, "dtx_bench: writing the %s texture\n", kTexture);
        Texture texture;
        const fixture::Bytes bytes = fixture::MakeDtx(fixture::kDtxDxt1, 4096, 4096);
        texture.path = folder.Write(bytes, std::string(kTexture) + ".dtx");
        texture.pngPath = (folder.Path() / (std::string(kTexture) + ".png")).string();
        texture.bytes = bytes.size();
        Register(kFloor, Floor, texture);
        Register(kRead, Read, texture);
        Register(kDecode, Decode, texture);
        Register(kReadDecode, ReadDecode, texture);
        Register(kPngWrite, PngWrite, texture, 3);
        CRecordingReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        PrintSummary(texture, reporter);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "dtx_bench: %s\n", error.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
