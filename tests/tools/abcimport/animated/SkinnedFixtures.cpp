/*
 * Builds piece models in memory and carries one from its bytes through the import to a written
 * skinned file. A single import fills both the pieces model and the host model, and the export
 * reads the two together, so they have to come from the same bytes and the same level. The
 * returned struct owns both models, which lets a test compare source, static import and output
 * after the call. The two sample builders start from the same base model and change it in place.
 */
#include "tests/tools/abcimport/animated/SkinnedFixtures.h"

#include "abc/AbcModel.h"
#include "import/RunImport.h"
#include "tests/fixtures/PiecesSampleModel.h"
#include "tests/support/HostFixtures.h"
#include "tools/abcimport/animated/AnimatedExport.h"
#include "tools/abcimport/output/ExportFormat.h"
#include "words/ImportRefusal.h"

#include <cmath>
#include <stdexcept>

namespace skinned_fixture
{

SkinnedExported ExportSkinnedModel(const fixture::pieces::Model& model, const std::string& name,
                                   std::uint32_t lod, const ExportOptions& options,
                                   const std::string& extension, const std::string& folder)
{
    SkinnedExported out;
    out.model = std::make_unique<CAbcPiecesModel>();
    out.host = MakeHostModel();
    const fixture::Bytes bytes = model.Build();
    CAbcModel geometry;
    ImportOptions importOptions;
    importOptions.lod = lod;
    // The import also wants a CAbcModel to fill; that one is local and dropped on return, while
    // the pieces model and the host live on in the result.
    const ImportOutcome imported = RunImport(ImportInput::Held(name + ".abc", bytes), importOptions,
                                             {geometry, *out.model}, out.host.get());
    if (!imported.Imported())
        throw std::runtime_error(ImportMessage(imported));
    out.path =
        (folder.empty() ? CTempFolder("skinned-" + name) : folder) + "/" + name + "." + extension;
    const ExportFormat* format = FindExportFormat(extension);
    if (!format)
        throw std::runtime_error("no format " + extension);
    out.result = ExportAnimatedPieces(*out.model, lod, out.host.get(), out.path, *format, options,
                                      out.warnings);
    return out;
}

fixture::pieces::Model MendedSample()
{
    using namespace fixture::pieces;
    Model model = PiecesSampleModel();
    std::vector<Vertex>& vertices = model.pieces[0].lods[0].vertices;
    Vertex& many = vertices[0];
    // The biases sum to 1 over five different nodes. Node 2 comes twice with 0.2, so merged it
    // weighs 0.4 and passes node 1's 0.3, though neither entry does so alone.
    many.weights = {{1, {}, 0.3f},  {0, {}, 0.1f},  {2, {}, 0.2f},
                    {3, {}, 0.15f}, {4, {}, 0.05f}, {2, {}, 0.2f}};
    // With a sum of zero, these weights cannot be normalized by dividing by their total.
    for (Weight& weight : vertices[1].weights)
        weight.bias = 0;
    model.animations[1].keys[2].timeMs = 100;
    model.sockets.push_back({0, "torso_node", {0, 0, 0, 2}, {1, 2, 3}});
    model.pieces[1].name = "head_node";
    return model;
}

namespace
{

// Numbers the nodes in preorder; n is a reference, so siblings go on counting where the previous
// subtree stopped. The first three angles are 0.4, 1.1 and 1.8 radians.
void Turn(fixture::pieces::Node& node, int& n)
{
    const double angle = 0.4 + 0.7 * n++;
    const double x = 1 / std::sqrt(14.0), y = 2 / std::sqrt(14.0), z = 3 / std::sqrt(14.0);
    const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    // The rotation by angle about the unit axis (1, 2, 3) / sqrt(14), in Rodrigues' form.
    const double r[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                            {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                            {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
    // Writes only the upper 3x3 of the row-major matrix, so elements 3, 7 and 11 keep their
    // values. The diagonal is exact, while row 0, column 2 is scaled by 1 - 2e-6 and row 2, column
    // 0 by 1 + 2e-6, which is enough to survive the rounding to float.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            node.bind[4 * row + col] = static_cast<float>(r[row][col] * (1 + 1e-6 * (row - col)));
    for (fixture::pieces::Node& child : node.children)
        Turn(child, n);
}

} // namespace

fixture::pieces::Model TurnedBinds()
{
    fixture::pieces::Model model = fixture::pieces::PiecesSampleModel();
    int n = 0;
    Turn(model.root, n);
    return model;
}

} // namespace skinned_fixture
