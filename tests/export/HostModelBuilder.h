// Host models written in a few lines for the export's tests: meshes of vertices with their bones,
// joints with their keys, the keyframer and the comment, through the library's own setters.
#ifndef VORNICK_TESTS_EXPORT_HOSTMODELBUILDER_H
#define VORNICK_TESTS_EXPORT_HOSTMODELBUILDER_H

#include "host/msLib.h"

#include <array>
#include <string>
#include <vector>

namespace host
{

struct Vertex
{
    std::array<float, 3> position{};
    std::array<float, 2> uv{};
    int bone = -1;
    std::array<int, 3> moreBones{-1, -1, -1};
    std::array<int, 3> weights{};
    unsigned int extra = 0;
};

struct Triangle
{
    std::array<msWord, 3> vertices{};
    std::array<msWord, 3> normals{};
};

struct Mesh
{
    std::string name;
    int material = -1;
    std::vector<Vertex> vertices;
    std::vector<std::array<float, 3>> normals;
    std::vector<Triangle> triangles;
};

struct Key
{
    float frame = 1;
    std::array<float, 3> value{};
};

struct Joint
{
    std::string name;
    std::string parent;
    std::array<float, 3> position{};
    std::array<float, 3> rotation{};
    std::vector<Key> positionKeys;
    std::vector<Key> rotationKeys;
};

struct Model
{
    std::vector<std::string> materials;
    std::vector<Mesh> meshes;
    std::vector<Joint> joints;
    int totalFrames = 0;
    std::string comment;

    void Build(msModel* model) const;
};

// One triangle of three vertices, each with a normal of its own.
Mesh Triangle3(const std::string& name, std::array<Vertex, 3> vertices);

} // namespace host

#endif
