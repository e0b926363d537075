// Writes the texture seed corpus: a small sound texture of each pixel format with its whole mip
// chain, one file each, into the folder named on the command line.
#include "tests/fixtures/DtxFixture.h"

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
        std::uint8_t format;
    };
    for (const Seed seed : {Seed{"32bit", fixture::kDtx32Bit}, Seed{"dxt1", fixture::kDtxDxt1},
                            Seed{"dxt3", fixture::kDtxDxt3}, Seed{"dxt5", fixture::kDtxDxt5}})
    {
        const fixture::Bytes bytes = fixture::MakeDtx(seed.format, 8, 4);
        const std::string path = std::string(argv[1]) + "/" + seed.name + ".dtx";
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
