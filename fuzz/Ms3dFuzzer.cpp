// libFuzzer target: every input is one .ms3d file, read into a host model that already holds
// something, and, when read, exported back into a model of pieces, its comment's carried block
// read as the converter reads it. Besides the sanitizers, it
// stops on any broken promise: a refusal that changed the host model or does not name the file,
// a read model whose triangles name vertices or normals it lacks, or an export that refuses
// without words or comes back with a piece whose triangles name vertices it lacks.
#include "export/CarriedModelReader.h"
#include "export/RunExport.h"
#include "modellib/HostModel.h"
#include "modellib/LinkedReadFunctions.h"
#include "ms3d/Ms3dFileError.h"
#include "ms3d/Ms3dHostModel.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{

constexpr const char* kName = "fuzz-input.ms3d";

[[noreturn]] void Broken(const char* promise)
{
    std::fprintf(stderr, "ms3d_fuzzer: %s\n", promise);
    std::abort();
}

void CheckRead(const HostModel& model)
{
    for (const HostMesh& mesh : model.meshes)
    {
        if (mesh.vertices.size() > 65534 || mesh.normals.size() > 65534)
            Broken("a mesh holds more than the modeller's 65534 vertices or normals");
        for (const HostTriangle& t : mesh.triangles)
            for (int c = 0; c < 3; ++c)
                if (t.vertexIndices[c] >= mesh.vertices.size() ||
                    t.normalIndices[c] >= mesh.normals.size())
                    Broken("a triangle names a vertex or normal its mesh lacks");
        for (const HostVertex& v : mesh.vertices)
            if (v.boneIndex < -1 || v.boneIndex >= static_cast<int>(model.bones.size()))
                Broken("a vertex names a joint the model lacks");
    }
}

void CheckExport(msModel* host)
{
    const msReadFunctions readers = LinkedReadFunctions();
    const ExportOutcome outcome = RunExport(host, {&readers, ReadCarriedModelBlock});
    if (!outcome.Exported())
    {
        if (outcome.problem.empty() || outcome.model)
            Broken("an export refused without words, or with a model");
        return;
    }
    for (const AbcPiecesPiece& piece : outcome.model->m_pieces)
        for (const AbcPiecesLod& lod : piece.lods)
            for (const AbcPiecesTriangle& t : lod.triangles)
                for (const std::uint16_t v : t.vertexIndex)
                    if (v >= lod.vertices.size())
                        Broken("an exported triangle names a vertex its piece lacks");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    HostModelPtr host = MakeHostModel();
    msMesh_SetName(msModel_GetMeshAt(host.get(), msModel_AddMesh(host.get())), "held");
    const std::string before = msHost_JsonText(host.get());
    try
    {
        ReadMs3dIntoHost({data, size}, kName, host.get());
    }
    catch (const CMs3dFileError& error)
    {
        if (std::string_view(error.what()).find(kName) == std::string_view::npos)
            Broken("a refusal does not name the file");
        if (msHost_JsonText(host.get()) != before)
            Broken("a refusal changed the host model");
        return 0;
    }
    CheckRead(msHost_View(host.get()));
    CheckExport(host.get());
    return 0;
}
