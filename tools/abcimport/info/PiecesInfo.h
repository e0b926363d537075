// What a model of the later versions holds, as the --info report gives it: the Header's counts
// and texts, the pieces with each level of detail, the node tree, weight sets, child models,
// animations, sockets and anim bindings. Names and texts are the file's bytes.
#ifndef VORNICK_TOOLS_ABCIMPORT_INFO_PIECESINFO_H
#define VORNICK_TOOLS_ABCIMPORT_INFO_PIECESINFO_H

#include "abc/AbcPiecesModel.h"
#include "import/children/ChildModelRecord.h"
#include "json/JsonOut.h"

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct PiecesInfoCount
{
    const char* name; // the Header field, e.g. "keyframes"
    std::uint32_t value;
};

struct PiecesInfoPiece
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
struct PiecesInfoNode
{
    std::string name;
    std::uint16_t index = 0;
    std::uint8_t flags = 0;
    std::size_t depth = 0; // 0 for the root
};

struct PiecesInfoWeightSet
{
    std::string name;
    std::vector<float> values;
};

struct PiecesInfoChildModel
{
    std::string fileName; // empty for the model itself
    std::uint32_t id = 0;
    // What became of it, for every entry but the model itself.
    std::optional<ChildModelRecord> record;
};

struct PiecesInfoKey
{
    std::uint32_t timeMs = 0;
    std::string command;
};

struct PiecesInfoAnimation
{
    std::string name;
    std::size_t keys = 0;
    std::uint32_t lengthMs = 0; // the last key's time
    std::uint32_t interpolationMs = 0;
    std::array<float, 3> dims{};
    std::vector<PiecesInfoKey> commands; // the keys with a command string
    std::size_t childModel = 0; // the ChildModels entry it comes from; 0 for the file's own
};

struct PiecesInfoSocket
{
    std::string name, node;
    std::array<float, 3> position{};
    std::array<float, 4> rotation{}; // x, y, z, w as stored
};

struct PiecesInfoBinding
{
    std::string animation;
    std::array<float, 3> dims{}, translation{};
};

struct PiecesInfoModel
{
    std::uint32_t version = 0;
    std::vector<PiecesInfoCount> counts;
    std::string command;
    float radius = 0;
    std::vector<float> lodDistances;
    std::vector<PiecesInfoPiece> pieces;
    std::vector<PiecesInfoNode> nodes; // depth first, as stored
    std::vector<PiecesInfoWeightSet> weightSets;
    std::vector<PiecesInfoChildModel> childModels;
    std::vector<PiecesInfoAnimation> animations;
    std::vector<PiecesInfoSocket> sockets;
    std::vector<std::vector<PiecesInfoBinding>> bindings; // one block per child model
};

// `children` tells what became of the child models, whose animations follow the model's own.
PiecesInfoModel DescribePiecesModel(const CAbcPiecesModel& model,
                                    const ChildModelsOutcome& children = {});

void WritePiecesInfoText(const PiecesInfoModel& model, std::ostream& out);

// The members of the report's "model" object, written into the one that is open.
void WritePiecesInfoJson(const PiecesInfoModel& model, CJsonOut& json);

#endif
