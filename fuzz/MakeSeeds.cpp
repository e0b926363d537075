// Writes the seed corpus: the sound files of the hostile tests, one file each, into the folder
// named on the command line.
#include "fuzz/SeedFiles.h"
#include "tests/hostile/HostileFixtures.h"

int main(int argc, char** argv)
{
    std::vector<SeedFile> seeds;
    for (const hostile::NamedFile& file : hostile::SoundFiles())
        seeds.push_back({file.name + ".abc", file.bytes});
    return WriteSeedFiles(argc, argv, seeds);
}
