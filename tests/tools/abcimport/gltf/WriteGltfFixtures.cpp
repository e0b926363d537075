// Writes the glTF and GLB files that the glTF validator checks: the sample model, and a model of
// the cases an import rarely makes (a mesh with no triangles, zero normals, a triangle without
// area, names with bytes above 127 or that JSON must escape, a mesh without material), and a model
// without triangles; and two PNG pictures for the textured exports of the program.
#include "tests/fixtures/SampleModel.h"
#include "tests/support/HostFixtures.h"
#include "tools/abcimport/run/ConvertOne.h"
#include "tools/abcimport/texture/PngWriter.h"

#include <cstdio>
#include <string>

namespace
{

HostModelPtr EdgeCaseModel()
{
    HostModelPtr host = HostWithMaterial();
    msMesh_SetName(msModel_GetMeshAt(host.get(), msModel_AddMesh(host.get())), "no triangles");
    AddMesh(host.get(), "z\xE9ro normals",
            {{{0, 0, 0}, {0, 0, 0}, {0, 0}},
             {{1, 0, 0}, {0, 0, 0}, {1, 0}},
             {{0, 1, 0}, {0, 0, 0}, {0, 1}},
             {{2, 2, 2}, {0, 0, 0}},
             {{2, 2, 2}, {0, 0, 0}},
             {{2, 2, 2}, {0, 0, 0}}});
    AddMesh(host.get(), "quote\" back\\slash\ttab\x01",
            {{{0, 0, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}}});
    AddMesh(host.get(), "no material",
            {{{0, 0, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}}});
    msMesh_SetMaterialIndex(msModel_GetMeshAt(host.get(), 3), -1);
    return host;
}

// Named nodes and a material, and not one triangle.
HostModelPtr EmptyModel()
{
    HostModelPtr host = HostWithMaterial();
    msMesh_SetName(msModel_GetMeshAt(host.get(), msModel_AddMesh(host.get())), "bare \xE9");
    msMesh_SetName(msModel_GetMeshAt(host.get(), msModel_AddMesh(host.get())), "bare too");
    return host;
}

bool Write(const msModel* host, const std::string& path, bool recompute)
{
    ExportOptions options;
    options.recomputeNormals = recompute;
    const ExportResult result = ExportModel(host, path, *FormatOfPath(path), options);
    if (result.status != ExportResult::kWritten)
        std::fprintf(stderr, "%s: %s\n", path.c_str(), result.message.c_str());
    return result.status == ExportResult::kWritten;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: write_gltf_fixtures FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const HostModelPtr sample = ImportFixture(fixture::SampleModel());
    const HostModelPtr edge = EdgeCaseModel();
    bool ok = true;
    for (const char* extension : {"glb", "gltf"})
    {
        ok &= Write(sample.get(), folder + "/sample." + extension, false);
        ok &= Write(sample.get(), folder + "/sample-smooth." + extension, true);
        ok &= Write(edge.get(), folder + "/edge." + extension, false);
        ok &= Write(EmptyModel().get(), folder + "/empty." + extension, false);
    }
    // A checkerboard and a picture with transparent pixels, for texture indices 0 and 1.
    std::vector<std::uint8_t> checks, fading;
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            const std::uint8_t check = ((x + y) % 2) ? 230 : 30;
            checks.insert(checks.end(), {check, 80, 80, 255});
            fading.insert(fading.end(), {40, static_cast<std::uint8_t>(y * 32), 220,
                                         static_cast<std::uint8_t>(x * 36)});
        }
    }
    for (const auto& [name, pixels] :
         {std::pair{"texture0.png", &checks}, {"texture1.png", &fading}})
    {
        const std::string problem = WriteRgbaPng(pixels->data(), 8, 8, folder + "/" + name);
        if (!problem.empty())
            std::fprintf(stderr, "%s: %s\n", name, problem.c_str());
        ok &= problem.empty();
    }
    return ok ? 0 : 1;
}
