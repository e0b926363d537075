// Writes the PNG texture seed corpus: a small sound picture of each kind --texture takes (RGBA,
// RGB, grey, palette with transparency, and one with a text chunk to skip), one file each, into
// the folder named on the command line.
#include "tests/fixtures/PngFixture.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    struct Seed
    {
        const char* name;
        std::uint8_t colour;
        std::vector<fixture::PngChunk> before;
    };
    const Seed seeds[] = {
        {"rgba", fixture::kPngRgba, {}},
        {"rgb", fixture::kPngRgb, {}},
        {"grey", fixture::kPngGrey, {{"tRNS", {0, 7}}}},
        {"palette",
         fixture::kPngPalette,
         {{"PLTE", fixture::Bytes(256 * 3, 90)}, {"tRNS", {0, 128}}}},
        {"text", fixture::kPngRgb, {{"tEXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'x'}}}},
    };
    for (const Seed& seed : seeds)
    {
        fixture::PngDescription png;
        png.width = 8;
        png.height = 4;
        png.colour = seed.colour;
        png.before = seed.before;
        const fixture::Bytes bytes = png.Build();
        const std::string path = std::string(argv[1]) + "/" + seed.name + ".png";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out)
        {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
