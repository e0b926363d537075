// The host calls that build one triangle of an un-shared host mesh, shared by the mesh builders of
// both layouts so that they keep the host's order of calls.
#ifndef VORNICK_CONVERT_HOSTVERTEX_H
#define VORNICK_CONVERT_HOSTVERTEX_H

#include "host/msLib.h"

// Adds a vertex with flags 0 and no bone; returns its index in the mesh.
inline int AddHostVertex(msMesh* mesh, msVec3 position, msVec2 uv)
{
    const int index = msMesh_AddVertex(mesh);
    msVertex* vertex = msMesh_GetVertexAt(mesh, index);
    msVertex_SetFlags(vertex, 0);
    msVertex_SetVertex(vertex, position);
    msVertex_SetBoneIndex(vertex, -1);
    msVertex_SetTexCoords(vertex, uv);
    return index;
}

// Adds a vertex normal; returns its index in the mesh.
inline int AddHostNormal(msMesh* mesh, msVec3 normal)
{
    const int index = msMesh_AddVertexNormal(mesh);
    msMesh_SetVertexNormalAt(mesh, index, normal);
    return index;
}

// Adds the triangle of those vertices and normals.
inline void AddHostTriangle(msMesh* mesh, msWord vertexIndices[3], msWord normalIndices[3])
{
    const int index = msMesh_AddTriangle(mesh);
    msTriangle* triangle = msMesh_GetTriangleAt(mesh, index);
    msTriangle_SetVertexIndices(triangle, vertexIndices);
    msTriangle_SetNormalIndices(triangle, normalIndices);
}

#endif
