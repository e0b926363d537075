// An .ms3d file of version 4 as read, field widths and spaces as the file holds them: the
// blocks the modeller's model takes, and of the 1.8 blocks the model comment and the extended
// vertices.
#ifndef VORNICK_MS3D_MS3DRECORDS_H
#define VORNICK_MS3D_MS3DRECORDS_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Ms3dVertex
{
    std::uint8_t flags = 0; // the file's numbering: selected 1, hidden 2, selected2 4, dirty 8
    std::array<float, 3> position{};
    std::int8_t bone = -1;
};

struct Ms3dTriangle
{
    std::array<std::uint16_t, 3> vertices{};
    std::array<std::array<float, 3>, 3> normals{};
    std::array<float, 3> s{}, t{};
};

struct Ms3dGroup
{
    std::uint8_t flags = 0;
    std::string name;
    std::vector<std::uint16_t> triangles;
    std::int8_t material = -1;
};

struct Ms3dMaterial
{
    std::string name;
    std::array<float, 4> diffuse{};
    std::string texture;
};

struct Ms3dKey
{
    float seconds = 0;
    std::array<float, 3> value{};
};

struct Ms3dJoint
{
    std::uint8_t flags = 0;
    std::string name;
    std::string parent;
    std::array<float, 3> rotation{};
    std::array<float, 3> position{};
    std::vector<Ms3dKey> rotationKeys;
    std::vector<Ms3dKey> positionKeys;
};

// A vertex's second to fourth bone, the weights in hundredths, and the extra word.
struct Ms3dVertexEx
{
    std::array<std::int8_t, 3> bones{-1, -1, -1};
    std::array<std::uint8_t, 3> weights{};
    std::uint32_t extra = 0;
};

struct Ms3dFile
{
    std::vector<Ms3dVertex> vertices;
    std::vector<Ms3dTriangle> triangles;
    std::vector<Ms3dGroup> groups;
    std::vector<Ms3dMaterial> materials;
    float framesPerSecond = 30;
    float currentTime = 0;
    std::int32_t totalFrames = 0;
    std::vector<Ms3dJoint> joints;
    std::optional<std::string> comment;
    std::vector<Ms3dVertexEx> vertexEx; // one per vertex, or empty without the block
};

#endif
