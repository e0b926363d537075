// A reader of the modeller's .ms3d files (version 4 and the 1.8 blocks), written from the file's
// layout for tests, and the pose the modeller's own viewer gives its vertices at a frame.
#ifndef VORNICK_TESTS_SUPPORT_MS3DFILE_H
#define VORNICK_TESTS_SUPPORT_MS3DFILE_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ms3d
{

using Vec3 = std::array<float, 3>;

struct Vertex
{
    std::uint8_t flags = 0;
    Vec3 position{};
    int boneId = -1;
    std::uint8_t references = 0;
    std::array<int, 3> extraBones{-1, -1, -1};
    std::array<int, 3> weights{};
};

struct Triangle
{
    std::array<std::uint16_t, 3> vertices{};
    std::array<Vec3, 3> normals{};
    Vec3 s{}, t{};
    std::uint8_t smoothingGroup = 0, group = 0;
};

struct Group
{
    std::string name;
    std::vector<std::uint16_t> triangles;
    int material = -1;
};

struct Material
{
    std::string name, texture;
    std::array<float, 4> diffuse{};
};

struct Key
{
    float time = 0;
    Vec3 value{};
};

struct Joint
{
    std::string name, parent;
    Vec3 rotation{}, position{};
    std::vector<Key> rotationKeys, positionKeys;
    Vec3 color{};
};

struct File
{
    std::vector<Vertex> vertices;
    std::vector<Triangle> triangles;
    std::vector<Group> groups;
    std::vector<Material> materials;
    float fps = 0, currentTime = 0;
    int totalFrames = 0;
    std::vector<Joint> joints;
    bool hasComment = false;
    std::string comment;
    int vertexExtraVersion = 0;
    bool hasJointExtra = false, hasModelExtra = false;
};

// Throws std::runtime_error for bytes that do not follow the layout.
File Read(const std::vector<std::uint8_t>& bytes);

// Every vertex skinned at `frame` (time x fps): each joint's rest [R(rotation) | position]
// relative to its parent, posed by its key at that frame relative to the rest; weights in
// hundredths, the fourth what the others leave of 100.
std::vector<Vec3> PoseAt(const File& file, double frame);

// How far the vertex's influences, each posed alone, lie apart: the most a rounding of its weights
// to hundredths can move it is a hundredth of this.
std::vector<double> InfluenceSpread(const File& file, double frame);

} // namespace ms3d

#endif
