// Turns the loaded model's node tree into host meshes: one mesh per node in pre-order, each with
// the triangles whose three corners belong to that node, every corner a vertex of its own.
#ifndef VORNICK_CONVERT_MESHBUILDER_H
#define VORNICK_CONVERT_MESHBUILDER_H

#include "abc/AbcRecords.h"
#include "host/msLib.h"

class CAbcModel;

class CMeshBuilder
{
public:
    CMeshBuilder() = default;
    virtual ~CMeshBuilder() = default;

    // Adds the mesh of `node`, then those of every node below it; does nothing without a host
    // model.
    void BuildNode(const AbcNode* node);

    msModel* m_hostModel = nullptr;
    const CAbcModel* m_abcModel = nullptr;

private:
    void AddTriangle(msMesh* mesh, const AbcTriangle& triangle);
};

#endif
