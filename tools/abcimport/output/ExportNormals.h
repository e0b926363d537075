// The normals the export formats demand: unit length everywhere. The host model may hold zero or
// unnormalised normals, and on request normals are computed afresh from the geometry.
#ifndef VORNICK_TOOLS_ABCIMPORT_OUTPUT_EXPORTNORMALS_H
#define VORNICK_TOOLS_ABCIMPORT_OUTPUT_EXPORTNORMALS_H

#include "modellib/HostModel.h"

#include <array>
#include <vector>

using Vector3 = std::array<float, 3>;

// The unit normal of a triangle's plane, corners counter-clockwise; (0, 1, 0) when it has no area.
Vector3 FaceNormal(const Vector3& a, const Vector3& b, const Vector3& c);

// One normal per triangle corner, three per triangle in triangle order. Each is the host's normal
// scaled to unit length; a zero one becomes its triangle's face normal.
std::vector<Vector3> CornerNormals(const HostMesh& mesh);

// The same layout, computed from the geometry alone: at each corner, the area-weighted mean of the
// face normals of every triangle of the mesh that has a corner at the same position.
std::vector<Vector3> SmoothCornerNormals(const HostMesh& mesh);

#endif
