// What a model of the later versions holds, as the --info report gives it: the Header's counts
// and texts, the pieces with each level of detail, the node tree, weight sets, child models,
// animations, sockets and anim bindings. Names and texts are the file's bytes.
#ifndef VORNICK_TOOLS_ABCIMPORT_INFO_LATERINFO_H
#define VORNICK_TOOLS_ABCIMPORT_INFO_LATERINFO_H

#include "abc/AbcLaterModel.h"
#include "import/children/ChildModelRecord.h"
#include "json/JsonOut.h"

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct LaterInfoCount
{
    const char* name; // the Header field, e.g. "keyframes"
    std::uint32_t value;
};

struct LaterInfoPiece
{
    std::string name;
    std::uint16_t textureIndex = 0;
    std::optional<float> lodWeight; // absent in version 9, whose pieces do not store it
    struct Level
    {
        std::size_t triangles = 0, vertices = 0;
    };
    std::vector<Level> levels;
};

// A node of the tree, which the report holds in the file's depth-first order: every node's
// children follow it at one level deeper, so that no step of the report recurses.
struct LaterInfoNode
{
    std::string name;
    std::uint16_t index = 0;
    std::uint8_t flags = 0;
    std::size_t depth = 0; // 0 for the root
};

struct LaterInfoWeightSet
{
    std::string name;
    std::vector<float> values;
};

struct LaterInfoChildModel
{
    std::string fileName; // empty for the model itself
    std::uint32_t id = 0;
    // What became of it, for every entry but the model itself.
    std::optional<ChildModelRecord> record;
};

struct LaterInfoKey
{
    std::uint32_t timeMs = 0;
    std::string command;
};

struct LaterInfoAnimation
{
    std::string name;
    std::size_t keys = 0;
    std::uint32_t lengthMs = 0; // the last key's time
    std::uint32_t interpolationMs = 0;
    std::array<float, 3> dims{};
    std::vector<LaterInfoKey> commands; // the keys with a command string
    std::size_t childModel = 0;         // the ChildModels entry it comes from; 0 for the file's own
};

struct LaterInfoSocket
{
    std::string name, node;
    std::array<float, 3> position{};
    std::array<float, 4> rotation{}; // x, y, z, w as stored
};

struct LaterInfoBinding
{
    std::string animation;
    std::array<float, 3> dims{}, translation{};
};

struct LaterInfoModel
{
    std::uint32_t version = 0;
    std::vector<LaterInfoCount> counts;
    std::string command;
    float radius = 0;
    std::vector<float> lodDistances;
    std::vector<LaterInfoPiece> pieces;
    std::vector<LaterInfoNode> nodes; // depth first, as stored
    std::vector<LaterInfoWeightSet> weightSets;
    std::vector<LaterInfoChildModel> childModels;
    std::vector<LaterInfoAnimation> animations;
    std::vector<LaterInfoSocket> sockets;
    std::vector<std::vector<LaterInfoBinding>> bindings; // one block per child model
};

// `children` tells what became of the child models, whose animations follow the model's own.
LaterInfoModel DescribeLaterModel(const AbcLaterModel& model,
                                  const ChildModelsOutcome& children = {});

void WriteLaterInfoText(const LaterInfoModel& model, std::ostream& out);

// The members of the report's "model" object, written into the one that is open.
void WriteLaterInfoJson(const LaterInfoModel& model, JsonOut& json);

#endif
