// One corner of an un-shared host mesh: the vertex the mesh builders add for it, in the host's
// order of calls.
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

#endif
