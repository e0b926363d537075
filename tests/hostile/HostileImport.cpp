/*
 * Runs one import into an occupied host model and gathers each broken promise as a sentence, going
 * on after the first. The host's JSON is taken beforehand; afterwards the status decides the path.
 * An imported model has its meshes, materials and joints checked, while a refused one must leave
 * that JSON unchanged and, if the file was damaged, both loader models empty. The geometry model
 * then takes a sound file, whose result must match a fresh model's. Last comes the heap peak,
 * measured over the import alone.
 */
#include "tests/hostile/HostileImport.h"
#include "tests/support/HostFixtures.h"

#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "convert/PiecesMeshBuilder.h"
#include "modellib/HostModel.h"
#include "tests/hostile/AllocationMeter.h"
#include "tests/hostile/HostileFixtures.h"
#include "tests/hostile/HostileJoints.h"
#include "tests/support/ImportFile.h"
#include "words/ImportRefusal.h"

namespace
{

// What a finished import must look like, whatever the file held: `materials` materials, the
// first named "Texture", and one mesh for each of the `meshes` nodes or pieces.
void CheckBuilt(const HostModel& view, std::size_t materials, std::size_t meshes,
                HostileOutcome& outcome)
{
    // The count is compared first, so materials[0] is read only when it exists. A `materials` of 0
    // is allowed and asks for no name.
    if (view.materials.size() != materials ||
        (materials != 0 && view.materials[0].name != "Texture"))
        outcome.problems.push_back("the imported model lacks its " + std::to_string(materials) +
                                   " materials from \"Texture\" on");
    // Nodes without triangles count too: a root with 65535 leaves and a single triangle must still
    // give 65536 meshes.
    if (view.meshes.size() != meshes)
        outcome.problems.push_back("the imported model has " + std::to_string(view.meshes.size()) +
                                   " meshes for " + std::to_string(meshes) + " nodes or pieces");
    // A mesh of 2 triangles must hold exactly 6 normals and at most 6 vertices; one without
    // triangles must hold neither.
    for (const HostMesh& mesh : view.meshes)
    {
        outcome.triangles += static_cast<int>(mesh.triangles.size());
        // An import with joints shares a file vertex's corners of one uv.
        if (mesh.vertices.size() > 3 * mesh.triangles.size() ||
            mesh.normals.size() != 3 * mesh.triangles.size())
            outcome.problems.push_back("mesh \"" + mesh.name +
                                       "\" does not hold three normals and at most three "
                                       "vertices per triangle");
        // Vertices and normals are checked against their own counts, since shared vertices can
        // make the two differ. Each bad corner adds a problem of its own.
        for (const HostTriangle& t : mesh.triangles)
            for (int c = 0; c < 3; ++c)
                if (t.vertexIndices[c] >= mesh.vertices.size() ||
                    t.normalIndices[c] >= mesh.normals.size())
                    outcome.problems.push_back("mesh \"" + mesh.name +
                                               "\" has a triangle naming a missing corner");
    }
}

// A refusal as damaged leaves both models as constructed.
void CheckEmptied(const CAbcModel& model, const CAbcPiecesModel& pieces, HostileOutcome& outcome)
{
    // The root is a member of the model, so an empty model still counts one node.
    if (model.m_triangleCount != 0 || model.m_vertexCount != 0 || model.m_animationCount != 0 ||
        model.CountNodes() != 1 || model.m_rootNode.track != nullptr || !model.m_vertices.empty())
        outcome.problems.push_back("the model still holds data after the refusal");
    if (pieces.m_header.version != 0 || !pieces.m_pieces.empty() || !pieces.m_nodes.empty() ||
        !pieces.m_animations.empty() || !pieces.m_childModels.empty())
        outcome.problems.push_back("the later-version model still holds data after the refusal");
}

// The sound file that follows every hostile one into the same model, and what it gives a fresh
// model, so that nothing a hostile load left behind can reach the next import.
const std::string& FollowUpPath()
{
    // Written at the first call and reused for every later hostile file.
    static const std::string path =
        fixture::WriteTempFile(hostile::RichModel().Build(), "follow-up.abc");
    return path;
}

// The host is new each time, so any difference in the JSON comes from what `model` carried over.
std::string ImportFollowUp(CAbcModel& model)
{
    HostModelPtr host = MakeHostModel();
    ImportFile(model, FollowUpPath(), host.get());
    return msHost_JsonText(host.get());
}

const std::string& FreshFollowUp()
{
    // Worked out once, with a model that no hostile file has touched, and kept as the text every
    // later follow-up is compared with.
    static const std::string json = []
    {
        CAbcModel fresh;
        return ImportFollowUp(fresh);
    }();
    return json;
}

} // namespace

// `size` must be the file's true length, because the heap allowance is worked out from it.
HostileOutcome ImportHostile(const std::string& path, std::uint64_t size)
{
    HostileOutcome outcome;
    HostModelPtr host = OccupiedHost();
    // Must be taken before the import, as it is the only record of what a refusal has to leave in
    // place.
    const std::string before = msHost_JsonText(host.get());
    CAbcModel model;
    CAbcPiecesModel pieces;
    AbcFamily family = AbcFamily::Geometry;
    // A hostile file stands alone: the files beside it in the test folder are no children of it.
    ImportOptions alone = WithJoints();
    alone.childModels = false;
    {
        CAllocationMeter meter;
        const ImportOutcome result = ImportFile(model, pieces, path, host.get(), alone);
        // Read before the message and the warnings are copied, so that those allocations do not
        // count towards the import's peak.
        outcome.peakHeapBytes = meter.PeakBytes();
        outcome.kind = result.status;
        outcome.status = result.Imported() ? 0 : -1;
        outcome.message = ImportMessage(result);
        outcome.warnings = result.warnings;
        family = result.family;
    }
    const HostModel& view = msHost_View(host.get());
    outcome.meshes = static_cast<int>(view.meshes.size());
    outcome.joints = static_cast<int>(view.bones.size());

    if (outcome.status == 0)
    {
        if (!outcome.message.empty())
            outcome.problems.push_back("an import that succeeded has a message: " +
                                       outcome.message);
        // A file of pieces gives one material per texture its pieces use and one mesh per piece; a
        // geometry file gives a single material and one mesh per node.
        if (family == AbcFamily::Pieces)
            CheckBuilt(view, CPiecesMeshBuilder(pieces).UsedTextures().size(),
                       pieces.m_pieces.size(), outcome);
        else
            CheckBuilt(view, 1, model.CountNodes(), outcome);
        // The import asks for joints and every animation.
        CheckJoints(view, outcome.problems);
    }
    else
    {
        if (outcome.status != -1)
            outcome.problems.push_back("the import returned " + std::to_string(outcome.status));
        // Only these two refusals must empty the models. One for size may leave the loaded data
        // behind, so CheckEmptied is not run for it.
        const bool damaged =
            outcome.kind == ImportStatus::Damaged || outcome.kind == ImportStatus::NotAbcFile;
        // Any other status, such as CannotOpen, is a problem in itself, since the bytes alone
        // should not lead to it.
        if (!damaged && outcome.kind != ImportStatus::TooLarge &&
            outcome.kind != ImportStatus::UnsupportedVersion)
            outcome.problems.push_back("refused for an unexpected reason: " + outcome.message);
        if (msHost_JsonText(host.get()) != before)
            outcome.problems.push_back("the refusal changed the host model");
        if (damaged)
            CheckEmptied(model, pieces, outcome);
    }
    // Has to come after CheckEmptied, because it loads the sound file into the same model and so
    // replaces what the hostile one left.
    if (ImportFollowUp(model) != FreshFollowUp())
        outcome.problems.push_back("the next import into the same model differs from a fresh one");

    // A file of 1000 bytes may take 32 * 1000 + 524288 = 556288 bytes; an empty one still has the
    // fixed 524288.
    const std::size_t allowed = kHeapBytesPerFileByte * size + kHeapFixedBytes;
    if (outcome.peakHeapBytes > allowed)
        outcome.problems.push_back("the import held " + std::to_string(outcome.peakHeapBytes) +
                                   " heap bytes at once for a file of " + std::to_string(size) +
                                   " bytes; at most " + std::to_string(allowed) + " are allowed");
    return outcome;
}
