// dtx_bench: the largest texture the reader takes (4096x4096 DXT1 with its whole mip chain)
// read and decoded to RGBA, held against one read of the file, and the PNG write of the picture;
// then the way back: the PNG read of that picture, and the picture written as a texture, 32-bit
// and DXT1, each with its mips.
#include "bench/RecordingReporter.h"
#include "bench/TempFolder.h"
#include "bench/WholeFile.h"
#include "dtx/DtxDecoder.h"
#include "dtx/DtxReader.h"
#include "dtx/DtxWriter.h"
#include "tests/fixtures/DtxFixture.h"
#include "tests/fixtures/PictureFixture.h"
#include "tools/abcimport/texture/PngPictureReader.h"
#include "tools/abcimport/texture/PngWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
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
constexpr const char* kPngRead = "png-read";
constexpr const char* kWrite32 = "write-32bit";
constexpr const char* kWriteDxt1 = "write-dxt1";
constexpr const char* kWritePainted = "write-dxt1-painted";
// The decoded picture is eight times the size of the DXT1 mip it comes from.
constexpr double kTarget = 25;
// Writing a picture as a 32-bit texture, mips and all, against reading it from a PNG file.
constexpr double kWriteTarget = 2;

struct Texture
{
    std::string path, pngPath, outPath;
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

void PngRead(benchmark::State& state, const Texture& texture)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadPngFile(texture.pngPath).rgba.data());
}

template <DtxFormat format> void WriteTexture(benchmark::State& state, const Texture& texture)
{
    const RgbaPicture picture = ReadPngFile(texture.pngPath);
    for (auto _ : state)
        WriteDtxFile(picture, format, NewDtxHeader(), texture.outPath);
}

// The benchmark texture's picture was decoded from DXT1: each block holds four colours at most,
// the encoder's easiest case. A painted picture has sixteen in most blocks, as a skin has.
void WritePainted(benchmark::State& state, const Texture& texture)
{
    RgbaPicture picture = fixture::SmoothPicture(kDtxMaxSide, kDtxMaxSide);
    const RgbaPicture noise = fixture::NoisePicture(kDtxMaxSide, kDtxMaxSide);
    for (std::size_t i = 0; i < picture.rgba.size(); ++i)
    {
        if (i % 4 != 3)
            picture.rgba[i] =
                static_cast<std::uint8_t>(std::min(255, picture.rgba[i] + (noise.rgba[i] & 15)));
    }
    for (auto _ : state)
        WriteDtxFile(picture, DtxFormat::Dxt1, NewDtxHeader(), texture.outPath);
}

void PrintSummary(const Texture& texture, const CRecordingReporter& timings)
{
    const double megabytes = static_cast<double>(texture.bytes) / 1e6;
    std::printf("\n%s: %.2f MB of DTX (mip 0 decodes to 64 MB of RGBA)\n", kTexture, megabytes);
    const std::optional<double> floor = timings.Milliseconds(kTexture, kFloor);
    for (const char* step : {kFloor, kRead, kDecode, kReadDecode, kPngWrite, kPngRead, kWrite32,
                             kWriteDxt1, kWritePainted})
    {
        const std::optional<double> ms = timings.Milliseconds(kTexture, step);
        if (!ms)
            continue;
        std::printf("  %-20s %10.3f ms %10.3f ms/MB", step, *ms, *ms / megabytes);
        if (floor)
            std::printf(" %8.2f x floor", *ms / *floor);
        std::printf("\n");
    }
    // The target is the decode's; the read and decode row also pays for 64 MB of new memory,
    // whose pages the system hands out one fault at a time.
    const std::optional<double> decode = timings.Milliseconds(kTexture, kDecode);
    std::printf("DXT1 blocks are encoded by libsquish's iterative cluster fit, rows of blocks "
                "shared among %u threads\n",
                std::max(1u, std::thread::hardware_concurrency()));
    std::printf("Targets:\n");
    if (floor && decode)
    {
        const double ratio = *decode / *floor;
        std::printf("  %-40s %8.2f x floor    %8.2f x floor     %s\n", "decode of mip 0", ratio,
                    kTarget, ratio <= kTarget ? "met" : "MISSED");
    }
    const std::optional<double> pngRead = timings.Milliseconds(kTexture, kPngRead);
    const std::optional<double> write32 = timings.Milliseconds(kTexture, kWrite32);
    if (pngRead && write32)
    {
        const double ratio = *write32 / *pngRead;
        std::printf("  %-40s %8.2f x PNG read %8.2f x PNG read  %s\n", "32-bit write with mips",
                    ratio, kWriteTarget, ratio <= kWriteTarget ? "met" : "MISSED");
    }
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
        texture.outPath = (folder.Path() / "written.dtx").string();
        texture.bytes = bytes.size();
        // The picture's PNG is there before any step reads it, whatever steps are chosen.
        const RgbaPicture picture = DecodeMip0(ReadDtxFile(texture.path));
        const std::string problem =
            WriteRgbaPng(picture.rgba.data(), static_cast<int>(picture.width),
                         static_cast<int>(picture.height), texture.pngPath);
        if (!problem.empty())
            throw std::runtime_error(problem);
        Register(kFloor, Floor, texture);
        Register(kRead, Read, texture);
        Register(kDecode, Decode, texture);
        Register(kReadDecode, ReadDecode, texture);
        Register(kPngWrite, PngWrite, texture, 3);
        Register(kPngRead, PngRead, texture, 3);
        Register(kWrite32, WriteTexture<DtxFormat::Bgra32>, texture, 3);
        // Seconds a write: one is enough.
        Register(kWriteDxt1, WriteTexture<DtxFormat::Dxt1>, texture, 1);
        Register(kWritePainted, WritePainted, texture, 1);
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
