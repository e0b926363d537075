// Writes the seed corpus: the sound files of the hostile tests, one file each, into the folder
// named on the command line.
#include "tests/hostile/HostileFixtures.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    for (const hostile::NamedFile& file : hostile::SoundFiles())
    {
        const std::string path = std::string(argv[1]) + "/" + file.name + ".abc";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.bytes.data()),
                  static_cast<std::streamsize>(file.bytes.size()));
        if (!out)
        {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
