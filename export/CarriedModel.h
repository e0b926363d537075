// What an import leaves in the model comment for the way back, as plain data: every item the
// modeller's model cannot hold, each at the default a model without it gets. Node-indexed lists
// are in the import's node order, which is `nodeNames`' order; the export applies them by name.
#ifndef VORNICK_EXPORT_CARRIEDMODEL_H
#define VORNICK_EXPORT_CARRIEDMODEL_H

#include "abc/AbcRecords.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using CarriedMatrix = std::array<float, 16>; // row major, as the file stores a bind

struct CarriedNodeFlags
{
    std::string node;
    std::uint8_t flags = 0;
};

struct CarriedSocket
{
    std::string node; // the node it hangs on, by name
    std::string name;
    Quaternion rotation{0, 0, 0, 1};
    Vec3 position;
};

struct CarriedWeightSet
{
    std::string name;
    std::vector<float> values; // one per name of `nodeNames`
};

struct CarriedFrameString
{
    std::string animation;
    std::uint32_t timeMs = 0;
    std::string text;
};

struct CarriedChildModel
{
    std::string fileName;
    std::uint32_t id = 0;
};

// A child model's relations, one per name of `nodeNames`; only child models that are not all
// identity are carried.
struct CarriedRelations
{
    std::string fileName;
    std::vector<AbcTransform> transforms;
};

struct CarriedAnimBinding
{
    std::string animation;
    Vec3 dims;
    Vec3 translation;
    std::optional<std::uint32_t> interpolationMs;
};

struct CarriedMaterial
{
    std::string name;
    std::uint16_t textureIndex = 0;
};

struct CarriedPiece
{
    std::string name;
    float specularPower = 5;
    float specularScale = 1;
    float lodWeight = 1;
};

struct CarriedModel
{
    std::uint32_t version = 12;
    std::uint32_t modelId = 0;
    // How many timeline lines are the file's own; the rest are its child models' animations.
    // Absent: every line is.
    std::optional<std::size_t> ownAnimations;
    std::vector<std::string> nodeNames;
    std::vector<CarriedNodeFlags> nodeFlags;
    std::string command;
    std::optional<float> radius;
    std::vector<CarriedSocket> sockets;
    std::vector<CarriedWeightSet> weightSets;
    std::vector<CarriedFrameString> frameStrings;
    std::vector<CarriedChildModel> childModels; // after the model itself, in file order
    std::vector<CarriedRelations> childRelations;
    // Block 0, the model's own animations, from the on-load commands.
    std::vector<CarriedAnimBinding> animBindings;
    // Blocks 1 to n, one per child model.
    std::vector<std::vector<CarriedAnimBinding>> childAnimBindings;
    std::vector<CarriedMatrix> bindMatrices; // one per name of `nodeNames`
    std::vector<CarriedMaterial> materials;
    std::vector<CarriedPiece> pieces;
    std::optional<std::uint32_t> lodsLeftOut;
};

#endif
