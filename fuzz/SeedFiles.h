// What the seed-corpus writers share: each gives its seeds, and this writes them into the folder
// named on the command line, one file each.
#ifndef VORNICK_FUZZ_SEEDFILES_H
#define VORNICK_FUZZ_SEEDFILES_H

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

struct SeedFile
{
    std::string name; // the file's name in the folder, with its extension
    std::vector<std::uint8_t> bytes;
};

// The exit status of the writer: 2 for a usage error, 1 when a file cannot be written.
inline int WriteSeedFiles(int argc, char** argv, const std::vector<SeedFile>& seeds)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    for (const SeedFile& seed : seeds)
    {
        const std::string path = std::string(argv[1]) + "/" + seed.name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(seed.bytes.data()),
                  static_cast<std::streamsize>(seed.bytes.size()));
        if (!out)
        {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

#endif
