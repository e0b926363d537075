// Plain records of a model of the later engine versions (9 to 12), as read: field widths are
// those of the file, spaces are the file's own (left-handed), and fields of unknown meaning are
// kept as they were stored.
#ifndef VORNICK_ABC_ABCPIECESRECORDS_H
#define VORNICK_ABC_ABCPIECESRECORDS_H

#include "abc/AbcRecords.h"

#include <array>
#include <cstdint>

struct AbcPiecesHeader
{
    std::uint32_t version = 0;
    std::uint32_t keyFrameCount = 0; // over all animations
    std::uint32_t animationCount = 0;
    std::uint32_t nodeCount = 0;
    std::uint32_t pieceCount = 0;
    std::uint32_t childModelCount = 0; // entry 0 is the model itself
    std::uint32_t triangleCount = 0;   // over all pieces and levels of detail
    std::uint32_t vertexCount = 0;     // likewise
    std::uint32_t weightCount = 0;     // likewise
    std::uint32_t lodCount = 0;        // every piece holds this many levels
    std::uint32_t socketCount = 0;
    std::uint32_t weightSetCount = 0;
    std::uint32_t stringCount = 0;
    std::uint32_t stringLengths = 0;
    AbcString command;
    float radius = 0;
    std::array<std::uint8_t, 60> reserved{};
    abc::Array<float> lodDistances;
};

// One influence on a vertex: the node, the bias-multiplied position in the node's bind space and
// the bias; the model-space position is the sum over the weights of bind · (offset, bias).
struct AbcPiecesWeight
{
    std::uint32_t node = 0;
    Vec3 offset;
    float bias = 0;
};

struct AbcPiecesVertex
{
    static constexpr std::uint16_t kMaxWeights = 6;
    std::uint16_t weightCount = 0;
    std::uint16_t lodLink = 0; // the vertex of the next coarser level this one collapses into
    std::array<AbcPiecesWeight, kMaxWeights> weights;
    Vec3 position; // model space, bind pose
    Vec3 normal;
};

// Every corner carries its own texture coordinates; indices are into the level's own vertices.
struct AbcPiecesTriangle
{
    UVPair uv[3];
    std::uint16_t vertexIndex[3] = {0, 0, 0};
};

struct AbcPiecesLod
{
    abc::Array<AbcPiecesTriangle> triangles;
    abc::Array<AbcPiecesVertex> vertices;
};

struct AbcPiecesPiece
{
    std::uint16_t textureIndex = 0;
    float specularPower = 0;
    float specularScale = 0;
    float lodWeight = 1; // not stored before version 10
    std::uint16_t unknown = 0;
    AbcString name;
    abc::Array<AbcPiecesLod> lods; // level 0 is the most detailed
};

// Nodes lie in depth-first order: a node's children follow it, each with its subtree.
struct AbcPiecesNode
{
    AbcString name;
    std::uint16_t index = 0;
    std::uint8_t flags = 0;
    float bind[16] = {}; // row major, node space to model space
    std::uint32_t childCount = 0;
    std::int32_t parent = -1; // position of the parent in the node array, -1 for the root
};

struct AbcPiecesWeightSet
{
    AbcString name;
    abc::Array<float> values; // one per node, as stored
};

struct AbcPiecesChildModel
{
    AbcString fileName; // empty for entry 0, the model itself
    std::uint32_t id = 0;
    abc::Array<AbcTransform> transforms; // one per node
};

struct AbcPiecesKey
{
    std::uint32_t timeMs = 0;
    AbcString command;
};

struct AbcPiecesAnimation
{
    Vec3 dims;
    AbcString name;
    std::uint32_t unknown = 0;
    std::uint32_t interpolationMs = 0;
    abc::Array<AbcPiecesKey> keys;
    // Node by node in depth-first order, key by key within a node: node n's transform at key k is
    // transforms[n * keys.size() + k], relative to the node's parent.
    abc::Array<AbcTransform> transforms;
};

// Position and rotation in the frame of the node it hangs on.
struct AbcPiecesSocket
{
    std::uint32_t node = 0;
    AbcString name;
    Quaternion rotation;
    Vec3 position;
};

struct AbcPiecesAnimBinding
{
    AbcString animation;
    Vec3 dims;
    Vec3 translation;
};

#endif
