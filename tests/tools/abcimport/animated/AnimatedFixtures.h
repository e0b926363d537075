// ABC models for the animated export's tests: a hierarchy of turned nodes with two animations,
// and small variations of it for the cases the export has to mend or report.
#ifndef VORNICK_TESTS_TOOLS_ABCIMPORT_ANIMATED_ANIMATEDFIXTURES_H
#define VORNICK_TESTS_TOOLS_ABCIMPORT_ANIMATED_ANIMATEDFIXTURES_H

#include "tests/fixtures/AbcFixture.h"
#include "tools/abcimport/animated/AnimatedExport.h"
#include "tools/abcimport/load/LoadedInput.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace animated_fixture
{

// Four nodes, root > arm > hand and root > leg, each turned and moved at rest, one by a rotation
// of length 2, one by a rotation of all zeros; every node has two triangles of its own, one
// triangle spans two nodes. "swing" has three keyframes at 0, 40 and 100 ms, "still" one.
fixture::Model TurnedHierarchy();

// The turned hierarchy with a vertex-animated hand: its five vertices (a fifth that stands where
// the first does at frame 0 and parts from it later, in the hand's second triangle) are named by
// its words, and each animation carries their frames with a scale and offset of its own.
fixture::Model VertexAnimatedHand();

// The place in node space of the hand's word `word` at keyframe `keyFrame` of the animation at
// position `animation`, as its frame gives it.
std::array<float, 3> HandFramePosition(const fixture::Model& model, std::size_t animation,
                                       std::size_t keyFrame, std::size_t word);

// Wraps `model`'s file in a temporary file and returns its path.
std::string WriteModel(const fixture::Model& model, const std::string& name);

struct Exported
{
    ExportResult result;
    Warnings warnings;
    std::string path;
};

// The animated export of an input's one load; refused when the import refused the input.
ExportResult ExportLoaded(const LoadedInput& input, const std::string& output,
                          const ExportFormat& format, const ExportOptions& options,
                          Warnings& warnings);

// Loads the model as abcimport does, then writes its animated export into a fresh folder
// as `name`.`extension`.
Exported ExportAnimatedModel(const fixture::Model& model, const std::string& name,
                             const ExportOptions& options = {},
                             const std::string& extension = "glb");

} // namespace animated_fixture

#endif
