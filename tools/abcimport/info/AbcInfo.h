// What an ABC file holds, taken from its one load without converting it: the section chain as
// the loader walked it, the loaded model's contents, and whether the import took the file. Every
// part is optional, since a damaged file yields only what could be read before the damage.
#ifndef VORNICK_TOOLS_ABCIMPORT_INFO_ABCINFO_H
#define VORNICK_TOOLS_ABCIMPORT_INFO_ABCINFO_H

#include "tools/abcimport/info/PiecesInfo.h"
#include "tools/abcimport/load/LoadedInput.h"
#include "tools/abcimport/texture/ModelSkins.h"

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct InfoSection
{
    std::string name; // the bytes of the file
    std::uint64_t offset = 0;
    std::int32_t next = 0;
    std::string readAs; // the known section it is read as; empty when it is passed over
    std::string note;   // why it is passed over
};

struct InfoNode
{
    std::string name;
    std::uint16_t index = 0;
    std::size_t vertices = 0;
    std::size_t triangles = 0; // whose three corners are its vertices: its mesh's triangles
    std::vector<InfoNode> children;
};

struct InfoAnimation
{
    std::string name;
    std::uint32_t keyFrames = 0;
};

// A node whose tracks carry vertex frames: `words` positions per keyframe of each animation.
struct InfoVertexAnimatedNode
{
    std::string name;
    std::uint32_t words = 0;
    std::vector<std::uint32_t> keyFrames; // K of each animation, in file order
};

struct InfoModel
{
    std::string headerText1, headerText2;
    std::uint32_t wordTableCount = 0;
    std::uint32_t triangles = 0;
    std::uint32_t vertices = 0;
    std::uint32_t geometryValue = 0;
    InfoNode root;
    std::vector<InfoAnimation> animations;
    std::vector<std::array<float, 3>> animDims;
    // "plain", or "vertex frames, interleaved" or "vertex frames, after the transforms" when the
    // tracks of nodes with words carry vertex positions, in the order the file has them.
    std::string trackLayout = "plain";
    std::vector<InfoVertexAnimatedNode> vertexAnimated;
};

struct AbcInfo
{
    std::string file;
    // LTA text, read into the model of the later versions; it has no section chain.
    bool lta = false;
    Warnings readWarnings; // what the LTA reader skipped
    std::vector<InfoSection> chain;
    std::string chainProblem;       // where the walk stopped short; empty when it reached the end
    std::optional<InfoModel> model; // a version-6 model
    std::optional<PiecesInfoModel> pieces; // a model of the later versions
    std::string loadProblem;               // the loader's words when the model could not be loaded
    bool imports = false;
    std::string refusal;        // the import's message when it would refuse the file
    std::string jointsProblem;  // why --joints would leave the joints out; empty when it would not
    std::string skinnedProblem; // why the skinned export would be refused; empty when it would not
    std::optional<ModelSkins> skins; // the skins a conversion would take; unset when not looked for
};

AbcInfo InspectLoadedInput(const LoadedInput& input);

// The report on the file at `path`, after its one load.
AbcInfo InspectAbcFile(const std::string& path);

// The two forms of the --info report: lines for people and JSON for scripts, with the same
// contents. Names and texts are written as UTF-8, each byte the character of its number.
void WriteInfoText(const AbcInfo& info, std::ostream& out);
void WriteInfoJson(const AbcInfo& info, std::ostream& out);

#endif
