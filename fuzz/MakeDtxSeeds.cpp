// Writes the texture seed corpus: a small sound texture of each pixel format with its whole mip
// chain, one file each, into the folder named on the command line.
#include "fuzz/SeedFiles.h"
#include "tests/fixtures/DtxFixture.h"

int main(int argc, char** argv)
{
    struct Format
    {
        const char* name;
        std::uint8_t format;
    };
    std::vector<SeedFile> seeds;
    for (const Format seed :
         {Format{"32bit", fixture::kDtx32Bit}, Format{"dxt1", fixture::kDtxDxt1},
          Format{"dxt3", fixture::kDtxDxt3}, Format{"dxt5", fixture::kDtxDxt5}})
        seeds.push_back({std::string(seed.name) + ".dtx", fixture::MakeDtx(seed.format, 8, 4)});
    return WriteSeedFiles(argc, argv, seeds);
}
