#include "import/steps/GeometrySteps.h"

#include "abc/AbcModel.h"
#include "convert/MeshBuilder.h"
#include "convert/PlaceholderMaterial.h"
#include "import/steps/ImportLimits.h"

#include <algorithm>
#include <limits>
#include <new>

std::vector<Vec3> PositionsBeforeBake(CAbcModel& model)
{
    if (model.m_animationCount != 0)
        model.PlaceFrameVertices(model.m_animations[0].rootTrack);
    std::vector<Vec3> positions;
    positions.reserve(model.m_vertices.size());
    for (const AbcVertex& vertex : model.m_vertices)
        positions.push_back(vertex.position);
    return positions;
}

bool WithinLimits(const CAbcModel& model, ImportOutcome& outcome)
{
    // Nodes that share an index each receive a copy of its triangles, so the faces the host would
    // get can be many times the file's; they are held to the same limit.
    const std::uint64_t built = CMeshBuilder::CountBuiltTriangles(model, model.m_rootNode);
    if (model.m_triangleCount <= kMaxImportTriangles && model.m_vertexCount <= kMaxImportVertices &&
        built <= kMaxImportTriangles)
        return true;
    outcome.status = ImportStatus::TooLarge;
    outcome.faces = model.m_triangleCount <= kMaxImportTriangles && built > kMaxImportTriangles
                        ? std::min<std::uint64_t>(built, std::numeric_limits<int>::max())
                        : model.m_triangleCount;
    outcome.vertices = model.m_vertexCount;
    return false;
}

bool BakeModel(CAbcModel& model, ImportOutcome& outcome)
{
    outcome.stage = ImportStage::Bake;
    try
    {
        model.BakeLoadedModel();
        return true;
    }
    catch (const std::bad_alloc&)
    {
        outcome.status = ImportStatus::OutOfMemory;
    }
    // A failed bake leaves the model empty: there is nothing loaded to report on.
    model.Reset();
    outcome.loaded = false;
    return false;
}

void BuildHostModel(CAbcModel& model, msModel* hostModel)
{
    msModel_Destroy(hostModel);
    AddPlaceholderMaterial(hostModel, "Texture");
    CMeshBuilder builder;
    builder.m_hostModel = hostModel;
    builder.m_abcModel = &model;
    builder.BuildNode(&model.m_rootNode);
}
