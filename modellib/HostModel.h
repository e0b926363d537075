// The host model as plain data, for C++ readers of a model built through the C functions: tests,
// and the converters that turn a finished model into other formats.
#ifndef VORNICK_MODELLIB_HOSTMODEL_H
#define VORNICK_MODELLIB_HOSTMODEL_H

#include "host/msLib.h"
#include "modellib/msHost.h"

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// The 1.8 extension of a vertex, in the library's own widths: its second to fourth bone, the
// weights in hundredths and the extra word.
struct HostVertexEx
{
    std::array<signed char, 3> boneIndices{-1, -1, -1};
    std::array<unsigned char, 3> boneWeights{};
    // The free word a plug-in may keep on a vertex (msVertexEx_SetExtra's index 0).
    unsigned int extra = 0;
};

struct HostVertex
{
    unsigned char flags = 0;
    std::array<float, 3> position{};
    std::array<float, 2> texCoords{};
    // -1 is the host's "attached to no bone".
    char boneIndex = -1;
};

struct HostTriangle
{
    std::array<msWord, 3> vertexIndices{};
    std::array<msWord, 3> normalIndices{};
};

struct HostMesh
{
    std::string name;
    unsigned char flags = 0;
    // -1 is the host's "no material".
    int materialIndex = -1;
    std::vector<HostVertex> vertices;
    std::vector<std::array<float, 3>> normals;
    std::vector<HostTriangle> triangles;
    // The extensions of the vertices, made only once one is asked for: vertex i's is
    // vertexEx[i] where it exists, the default otherwise.
    std::vector<HostVertexEx> vertexEx;
};

struct HostMaterial
{
    std::string name;
    std::array<float, 4> diffuse{};
    std::string diffuseTexture;
};

struct HostKey
{
    float frame = 0;
    std::array<float, 3> value{};
};

struct HostBone
{
    std::string name;
    std::string parentName;
    int flags = 0;
    std::array<float, 3> position{};
    std::array<float, 3> rotation{};
    std::vector<HostKey> positionKeys;
    std::vector<HostKey> rotationKeys;
};

// Meshes and materials sit in deques so that a handle to one stays valid while more are added.
struct HostModel
{
    std::deque<HostMaterial> materials;
    std::deque<HostMesh> meshes;
    std::deque<HostBone> bones;
    int totalFrames = 0;
    int frame = 0;
    std::string comment;
    // Set once a joint, keyframer or extended-vertex function touched the model: only such a
    // model shows them in its JSON, so that a model without joints keeps its JSON of old.
    bool animated = false;
};

// Owns a model made by msHost_CreateModel.
struct HostModelDeleter
{
    void operator()(msModel* model) const { msHost_FreeModel(model); }
};
using HostModelPtr = std::unique_ptr<msModel, HostModelDeleter>;

inline HostModelPtr MakeHostModel()
{
    return HostModelPtr(msHost_CreateModel());
}

// Read-only access to everything a model holds; a null model reads as an empty one.
MSLIB_API const HostModel& msHost_View(const msModel* model);

// The model in the JSON form that msHost_WriteJson writes, byte for byte.
MSLIB_API std::string msHost_JsonText(const msModel* model);

#endif
