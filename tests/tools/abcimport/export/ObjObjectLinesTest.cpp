// OBJ files open as one object per mesh: an `o` line of the mesh's name before each group.
#include "tools/abcimport/export/ObjObjectLines.h"
#include "tests/support/HostFixtures.h"
#include "tests/support/RunProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{

TEST(ObjObjectLines, EachGroupGetsAnObjectOfItsName)
{
    EXPECT_EQ(WithObjectLines("mtllib a.mtl\nv 1 2 3\ng arm\nusemtl Texture\nf 1 1 1\ng leg\n"),
              "mtllib a.mtl\nv 1 2 3\no arm\ng arm\nusemtl Texture\nf 1 1 1\no leg\ng leg\n");
    // Only `g` lines count; a last line without its line break still gets its object line.
    EXPECT_EQ(WithObjectLines("# g in a comment\ngroup\ng last"),
              "# g in a comment\ngroup\no last\ng last");
}

TEST(ObjObjectLines, TheSampleOpensAsOneObjectPerMesh)
{
    const std::string output = CTempFolder("obj-objects") + "/sample.obj";
    ASSERT_EQ(RunAbcImport({"--sample", "-o", output}).status, 0);
    std::ifstream in(output);
    std::vector<std::string> objects, groups;
    std::string previous;
    for (std::string line; std::getline(in, line); previous = line)
    {
        if (line.starts_with("o "))
            objects.push_back(line.substr(2));
        if (line.starts_with("g "))
        {
            groups.push_back(line.substr(2));
            EXPECT_EQ(previous, "o " + line.substr(2));
        }
    }
    EXPECT_EQ(objects, (std::vector<std::string>{"pelvis", "torso", "head", "arm_left", "arm_right",
                                                 "leg_left", "leg_right", "tail"}));
    EXPECT_EQ(objects, groups);
}

} // namespace
