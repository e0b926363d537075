// Writes the .ms3d seed corpus: the test fixture's file with its extended vertices of each
// sub-version, and without the 1.8 blocks, one file each, into the folder named on the command
// line.
#include "fuzz/SeedFiles.h"
#include "tests/fixtures/Ms3dFixture.h"

int main(int argc, char** argv)
{
    std::vector<SeedFile> seeds;
    for (const int subVersion : {1, 2, 3})
        seeds.push_back(
            {"extra-" + std::to_string(subVersion) + ".ms3d", fixture::MakeMs3d(subVersion).bytes});
    fixture::Ms3dFixture plain = fixture::MakeMs3d();
    plain.bytes.resize(plain.at["comments"]);
    seeds.push_back({"without-1.8-blocks.ms3d", plain.bytes});
    return WriteSeedFiles(argc, argv, seeds);
}
