// Later-version models written through the skinned export for the tests: the file loaded as the
// converter loads it, the static import of the level, and the written glTF.
#ifndef VORNICK_TESTS_TOOLS_ABCIMPORT_ANIMATED_SKINNEDFIXTURES_H
#define VORNICK_TESTS_TOOLS_ABCIMPORT_ANIMATED_SKINNEDFIXTURES_H

#include "abc/AbcPiecesModel.h"
#include "modellib/HostModel.h"
#include "tests/fixtures/PiecesFixture.h"
#include "tools/abcimport/animated/AnimatedExport.h"
#include "tools/abcimport/run/ConvertOne.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace skinned_fixture
{

struct SkinnedExported
{
    std::unique_ptr<CAbcPiecesModel> model;
    HostModelPtr host; // the static import of the level written
    ExportResult result;
    Warnings warnings;
    std::string path;
};

// Loads the model's file, imports level `lod` and writes its skinned export into `folder` (a
// fresh one when empty) as `name`.`extension`. Throws on a file the load or the import refuses.
SkinnedExported ExportSkinnedModel(const fixture::pieces::Model& model, const std::string& name,
                                   std::uint32_t lod = 0, const ExportOptions& options = {},
                                   const std::string& extension = "glb",
                                   const std::string& folder = {});

// The sample with the cases the export mends: a vertex of six weights, two of them on one node,
// one whose biases are all zero, a key time that goes back, a socket and a piece named like nodes.
fixture::pieces::Model MendedSample();

// The sample with every bind matrix turned about a slanted axis, each node by another angle, and
// off orthonormal by about 1e-6 as stored matrices are; the vertices stay where they are.
fixture::pieces::Model TurnedBinds();

} // namespace skinned_fixture

#endif
