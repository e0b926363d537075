// Writes the PNG texture seed corpus: a small sound picture of each kind --texture takes (RGBA,
// RGB, grey, palette with transparency, and one with a text chunk to skip), one file each, into
// the folder named on the command line.
#include "fuzz/SeedFiles.h"
#include "tests/fixtures/PngFixture.h"

int main(int argc, char** argv)
{
    struct Seed
    {
        const char* name;
        std::uint8_t colour;
        std::vector<fixture::PngChunk> before;
    };
    const Seed kinds[] = {
        {"rgba", fixture::kPngRgba, {}},
        {"rgb", fixture::kPngRgb, {}},
        {"grey", fixture::kPngGrey, {{"tRNS", {0, 7}}}},
        {"palette",
         fixture::kPngPalette,
         {{"PLTE", fixture::Bytes(256 * 3, 90)}, {"tRNS", {0, 128}}}},
        {"text", fixture::kPngRgb, {{"tEXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'x'}}}},
    };
    std::vector<SeedFile> seeds;
    for (const Seed& seed : kinds)
    {
        fixture::PngDescription png;
        png.width = 8;
        png.height = 4;
        png.colour = seed.colour;
        png.before = seed.before;
        seeds.push_back({std::string(seed.name) + ".png", png.Build()});
    }
    return WriteSeedFiles(argc, argv, seeds);
}
