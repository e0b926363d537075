// The .ms3d writer on host models built in the test: the file's own counts and joints that are
// not finite refused by name, and names cut to 31 bytes and made unique, parents following their
// joints' new names.
#include "tools/abcimport/export/Ms3dWriter.h"
#include "modellib/HostModel.h"
#include "tests/support/Ms3dFile.h"
#include "tools/abcimport/output/ExportResult.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{

struct CountCase
{
    const char* name;
    std::function<void(HostModel&)> fill;
    std::string words;
};

void AddMeshes(HostModel& model, std::size_t meshes, std::size_t triangles)
{
    for (std::size_t m = 0; m < meshes; ++m)
    {
        HostMesh& mesh = model.meshes.emplace_back();
        mesh.normals.push_back({0, 1, 0});
        mesh.vertices.resize(3 * triangles);
        for (std::size_t t = 0; t < triangles; ++t)
        {
            const auto first = static_cast<msWord>(3 * t);
            mesh.triangles.push_back(
                {{first, static_cast<msWord>(first + 1), static_cast<msWord>(first + 2)},
                 {0, 0, 0}});
        }
    }
}

} // namespace

TEST(Ms3dWriter, CountsPastTheFileAreRefusedByName)
{
    const CountCase cases[] = {
        {"groups", [](HostModel& m) { AddMeshes(m, 256, 0); }, "256 meshes"},
        {"materials", [](HostModel& m) { m.materials.resize(129); }, "129 materials"},
        {"joints", [](HostModel& m) { m.bones.resize(129); }, "129 joints"},
        {"vertices", [](HostModel& m) { AddMeshes(m, 1, 21845); }, "65535 vertices"},
        {"keys", [](HostModel& m) { m.bones.emplace_back().rotationKeys.resize(65536); },
         "65536 keys of a kind"},
    };
    for (const CountCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        HostModel model;
        c.fill(model);
        try
        {
            BuildMs3d(model);
            ADD_FAILURE() << "written";
        }
        catch (const CExportError& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.words), std::string::npos) << error.what();
        }
    }
    HostModel most;
    AddMeshes(most, 2, 10922);
    most.bones.resize(128);
    EXPECT_EQ(ms3d::Read(BuildMs3d(most).bytes).vertices.size(), 65532u);
}

TEST(Ms3dWriter, LongNamesAreCutAndMadeUniqueWithTheirParents)
{
    HostModel model;
    const std::string long40(40, 'j');
    for (const char* parent : {"", "", ""})
        model.bones.emplace_back().parentName = parent;
    model.bones[0].name = long40;
    model.bones[1].name = long40 + "x";
    model.bones[1].parentName = long40;
    model.bones[2].name = "short";
    model.bones[2].parentName = long40 + "x";
    AddMeshes(model, 2, 1);
    model.meshes[0].name = "same";
    model.meshes[1].name = "same";
    model.materials.emplace_back().diffuseTexture = std::string(200, 't');

    const Ms3dBytes written = BuildMs3d(model);
    EXPECT_EQ(written.warnings, (Warnings{{WarningKind::NamesShortened, {}, 0, 4}}));
    const ms3d::File file = ms3d::Read(written.bytes);
    EXPECT_EQ(file.joints[0].name, std::string(31, 'j'));
    EXPECT_EQ(file.joints[1].name, std::string(29, 'j') + "~2");
    EXPECT_EQ(file.joints[1].parent, std::string(31, 'j'));
    EXPECT_EQ(file.joints[2].parent, std::string(29, 'j') + "~2");
    EXPECT_EQ(file.groups[1].name, "same~2");
    EXPECT_EQ(file.materials[0].texture, std::string(127, 't'));
}

// The file would hold the values as they are; a reader would place the joint nowhere.
TEST(Ms3dWriter, JointsThatAreNotFiniteAreRefusedByName)
{
    const CountCase cases[] = {
        {"rest",
         [](HostModel& m) {
             m.bones.push_back({"arm", "", 0, {NAN, 0, 0}, {}, {}, {}});
         },
         "the joint \"arm\" holds a rest or key that is not a finite number"},
        {"key",
         [](HostModel& m) {
             m.bones.push_back({"leg", "", 0, {}, {}, {{1, {0, INFINITY, 0}}}, {}});
         },
         "the joint \"leg\" holds a rest or key that is not a finite number"},
    };
    for (const CountCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        HostModel model;
        c.fill(model);
        EXPECT_THROW(
            {
                try
                {
                    BuildMs3d(model);
                }
                catch (const CExportError& error)
                {
                    EXPECT_EQ(error.what(), c.words);
                    throw;
                }
            },
            CExportError);
    }
}
