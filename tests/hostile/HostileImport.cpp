#include "tests/hostile/HostileImport.h"

#include "abc/AbcModel.h"
#include "modellib/HostModel.h"
#include "plugin/AbcImport.h"
#include "tests/hostile/AllocationMeter.h"

namespace
{

HostModelPtr OccupiedHost()
{
    HostModelPtr host = MakeHostModel();
    msModel* model = host.get();
    msMaterial_SetName(msModel_GetMaterialAt(model, msModel_AddMaterial(model)), "kept");
    msMesh* mesh = msModel_GetMeshAt(model, msModel_AddMesh(model));
    msMesh_SetName(mesh, "kept mesh");
    for (int i = 0; i < 3; ++i)
        msMesh_AddVertex(mesh);
    msTriangle* triangle = msMesh_GetTriangleAt(mesh, msMesh_AddTriangle(mesh));
    msWord corners[3] = {0, 1, 2};
    msTriangle_SetVertexIndices(triangle, corners);
    return host;
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// What a finished import must look like, whatever the file held.
void CheckBuilt(const HostModel& view, std::uint32_t nodes, HostileOutcome& outcome)
{
    if (view.materials.size() != 1 || view.materials[0].name != "Texture")
        outcome.problems.push_back("the imported model lacks its one material \"Texture\"");
    if (view.meshes.size() != nodes)
        outcome.problems.push_back("the imported model has " + std::to_string(view.meshes.size()) +
                                   " meshes for " + std::to_string(nodes) + " nodes");
    for (const HostMesh& mesh : view.meshes)
    {
        outcome.triangles += static_cast<int>(mesh.triangles.size());
        if (mesh.vertices.size() != 3 * mesh.triangles.size() ||
            mesh.normals.size() != 3 * mesh.triangles.size())
            outcome.problems.push_back("mesh \"" + mesh.name +
                                       "\" does not hold three vertices and normals per triangle");
        for (const HostTriangle& t : mesh.triangles)
            for (int c = 0; c < 3; ++c)
                if (t.vertexIndices[c] >= mesh.vertices.size() ||
                    t.normalIndices[c] >= mesh.normals.size())
                    outcome.problems.push_back("mesh \"" + mesh.name +
                                               "\" has a triangle naming a missing corner");
    }
}

} // namespace

HostileOutcome ImportHostile(const std::string& path, std::uint64_t size)
{
    HostileOutcome outcome;
    HostModelPtr host = OccupiedHost();
    const std::string before = msHost_JsonText(host.get());
    CAbcModel model;
    {
        AllocationMeter meter;
        const AbcImportResult result = ImportAbcFile(model, path.c_str(), host.get());
        outcome.peakHeapBytes = meter.PeakBytes();
        outcome.status = result.status;
        outcome.message = result.message.GetString();
    }
    const HostModel& view = msHost_View(host.get());
    outcome.meshes = static_cast<int>(view.meshes.size());

    if (outcome.status == 0)
    {
        if (!outcome.message.empty())
            outcome.problems.push_back("an import that succeeded has a message: " +
                                       outcome.message);
        CheckBuilt(view, model.CountNodes(), outcome);
    }
    else
    {
        if (outcome.status != -1)
            outcome.problems.push_back("the import returned " + std::to_string(outcome.status));
        if (!StartsWith(outcome.message, "Damaged file: ") &&
            !StartsWith(outcome.message, "Too many faces ("))
            outcome.problems.push_back("refused with an unexpected message: " + outcome.message);
        if (msHost_JsonText(host.get()) != before)
            outcome.problems.push_back("the refusal changed the host model");
    }

    const std::size_t allowed = kHeapBytesPerFileByte * size + kHeapFixedBytes;
    if (outcome.peakHeapBytes > allowed)
        outcome.problems.push_back("the import held " + std::to_string(outcome.peakHeapBytes) +
                                   " heap bytes at once for a file of " + std::to_string(size) +
                                   " bytes; at most " + std::to_string(allowed) + " are allowed");
    return outcome;
}
