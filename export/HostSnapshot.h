// The host model as an export reads it, through the library's readers only: one pass of reads
// before anything is worked out, so that the export never writes to the model.
#ifndef VORNICK_EXPORT_HOSTSNAPSHOT_H
#define VORNICK_EXPORT_HOSTSNAPSHOT_H

#include "host/msLib.h"
#include "host/msReadFunctions.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

struct SnapshotVertex
{
    std::array<float, 3> position{};
    std::array<float, 2> uv{};
    int bone = -1;
    // The extended vertex as read; without its readers, no more bones.
    std::array<int, 3> moreBones{-1, -1, -1};
    std::array<int, 3> weights{};
    unsigned int extra = 0; // 1 + the vertex's index in the file it came from; 0 for none
};

struct SnapshotTriangle
{
    std::array<msWord, 3> vertices{};
    std::array<msWord, 3> normals{};
};

struct SnapshotMesh
{
    std::string name;
    std::string materialName; // empty for a mesh without a material
    int materialIndex = -1;
    std::vector<SnapshotVertex> vertices;
    std::vector<std::array<float, 3>> normals;
    std::vector<SnapshotTriangle> triangles;
};

struct SnapshotKey
{
    float frame = 0;
    std::array<float, 3> value{};
};

struct SnapshotJoint
{
    std::string name;
    std::string parent;
    std::array<float, 3> position{};
    std::array<float, 3> rotation{};
    std::vector<SnapshotKey> positionKeys;
    std::vector<SnapshotKey> rotationKeys;
};

struct HostSnapshot
{
    std::vector<SnapshotMesh> meshes;
    std::vector<SnapshotJoint> joints;
    // False when the modeller lacks the joint readers: the vertices' bones then mean nothing.
    bool jointsRead = false;
    std::optional<int> totalFrames;
    std::string comment;
};

// Reads meshes and materials by name and the rest through `functions` (null: none of it).
HostSnapshot ReadHostModel(msModel* model, const msReadFunctions* functions);

#endif
