/*
 * Makes host models by two routes: through the import pipeline from a fixture file, or by direct
 * calls to the model library. In the direct route an add call returns an index, the matching get
 * call turns it into a pointer, and setters fill the element. The output folders are separate from
 * the models and are named after the running test.
 */
#include "tests/support/HostFixtures.h"

#include "abc/AbcModel.h"
#include "tests/support/ImportFile.h"
#include "words/ImportRefusal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

// The loaded CAbcModel ends with this call; only the host is handed back.
HostModelPtr ImportFixture(const fixture::Model& model)
{
    const std::string path = fixture::WriteTempFile(model.Build(), "converter.abc");
    HostModelPtr host = MakeHostModel();
    CAbcModel abc;
    const ImportOutcome result = ImportFile(abc, path, host.get());
    if (!result.Imported())
        throw std::runtime_error("the fixture was refused: " + ImportMessage(result));
    return host;
}

void AddMesh(msModel* host, const std::string& name, const std::vector<FixtureCorner>& corners)
{
    msMesh* mesh = msModel_GetMeshAt(host, msModel_AddMesh(host));
    msMesh_SetName(mesh, name.c_str());
    msMesh_SetMaterialIndex(mesh, 0);
    // Corners left over after the last full three are ignored: 7 corners give 2 triangles. Adding
    // to first, rather than subtracting from the unsigned size, keeps an empty list from wrapping
    // round.
    for (std::size_t first = 0; first + 2 < corners.size(); first += 3)
    {
        msWord vertices[3];
        msWord normals[3];
        for (int k = 0; k < 3; ++k)
        {
            // A copy of the const corner, so that data() gives pointers to plain floats.
            FixtureCorner c = corners[first + k];
            const int index = msMesh_AddVertex(mesh);
            msVertex* vertex = msMesh_GetVertexAt(mesh, index);
            msVertex_SetVertex(vertex, c.position.data());
            msVertex_SetTexCoords(vertex, c.uv.data());
            vertices[k] = static_cast<msWord>(index);
            const int normal = msMesh_AddVertexNormal(mesh);
            msMesh_SetVertexNormalAt(mesh, normal, c.normal.data());
            normals[k] = static_cast<msWord>(normal);
        }
        // The triangle comes after its three corners because it refers to them by the indices just
        // returned.
        msTriangle* triangle = msMesh_GetTriangleAt(mesh, msMesh_AddTriangle(mesh));
        msTriangle_SetVertexIndices(triangle, vertices);
        msTriangle_SetNormalIndices(triangle, normals);
    }
}

// The material gets index 0 in the new host, the index AddMesh gives its meshes.
HostModelPtr HostWithMaterial()
{
    HostModelPtr host = MakeHostModel();
    msMaterial* material = msModel_GetMaterialAt(host.get(), msModel_AddMaterial(host.get()));
    msMaterial_SetName(material, "Texture");
    msVec4 colour = {1, 0.5f, 0.25f, 1};
    msMaterial_SetDiffuse(material, colour);
    msMaterial_SetDiffuseTexture(material, "Load your texture here");
    return host;
}

HostModelPtr OccupiedHost()
{
    HostModelPtr host = MakeHostModel();
    msModel* model = host.get();
    msMaterial_SetName(msModel_GetMaterialAt(model, msModel_AddMaterial(model)), "old");
    msMesh* mesh = msModel_GetMeshAt(model, msModel_AddMesh(model));
    msMesh_SetName(mesh, "old mesh");
    for (int i = 0; i < 3; ++i)
        msMesh_AddVertex(mesh);
    msTriangle* triangle = msMesh_GetTriangleAt(mesh, msMesh_AddTriangle(mesh));
    msWord corners[3] = {0, 1, 2};
    msTriangle_SetVertexIndices(triangle, corners);
    msModel_AddMesh(model);
    return host;
}

std::string CTempFolder(const std::string& name)
{
    // Test cases run as parallel processes; each has folders of its own, named after it.
    auto folder = std::filesystem::path(testing::TempDir()) / "converter";
    // Null while no test is running; the folder then lies directly under "converter".
    if (const auto* test = testing::UnitTest::GetInstance()->current_test_info())
    {
        std::string owner = std::string(test->test_suite_name()) + "." + test->name();
        // Names of parameterised tests contain slashes, which would make nested folders:
        // "Libraries/Suite.Case/One" becomes "Libraries-Suite.Case-One".
        std::replace(owner.begin(), owner.end(), '/', '-');
        folder /= owner;
    }
    folder /= name;
    // A second call with the same name in one test deletes what the first call's folder held.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}
