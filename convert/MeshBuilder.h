// Turns the loaded model's node tree into host meshes: one mesh per node in pre-order, each with
// the triangles whose three corners belong to that node, every corner a vertex of its own.
#ifndef VORNICK_CONVERT_MESHBUILDER_H
#define VORNICK_CONVERT_MESHBUILDER_H

#include "abc/AbcRecords.h"
#include "host/msLib.h"

#include <array>
#include <cstdint>

class CAbcModel;

class CMeshBuilder
{
public:
    CMeshBuilder() = default;
    virtual ~CMeshBuilder() = default;

    // Adds the mesh of `node`, then those of every node below it; does nothing without a host
    // model.
    void BuildNode(const AbcNode* node);

    // How many triangles BuildNode(root) adds to the host model: every node receives each
    // triangle of its index, so nodes that share an index receive a full copy each.
    static std::uint64_t CountBuiltTriangles(const CAbcModel& model, const AbcNode& root);

    // Triangles whose three corners all carry one node index, counted by that index, and where
    // the first of them stands, so that a node's walk starts there: the mesh of a node of index n
    // holds count[n] triangles, three vertices each.
    struct TrianglesByIndex
    {
        std::array<std::uint32_t, 256> count{};
        std::array<std::uint32_t, 256> first{};
    };
    static TrianglesByIndex CountTrianglesByIndex(const CAbcModel& model);

    msModel* m_hostModel = nullptr;
    const CAbcModel* m_abcModel = nullptr;

private:
    void BuildSubtree(const AbcNode* node, const TrianglesByIndex& owned);
    void AddTriangle(msMesh* mesh, const AbcTriangle& triangle);
};

#endif
