// The export's way from the modeller's space back to the file's: the mirror S = diag(-1, 1, 1)
// undone on matrices and rotations, and the rotations of keys as the files store them.
#ifndef VORNICK_EXPORT_EXPORTMATH_H
#define VORNICK_EXPORT_EXPORTMATH_H

#include "abc/AbcRecords.h"
#include "export/CarriedModel.h"
#include "math/RigidTransform.h"

#include <array>

using Quaternion4 = std::array<double, 4>; // x, y, z, w

// S * M * S, in double: the same map seen in the mirror (its own inverse).
RigidTransform Mirrored(const RigidTransform& m);

// The row-major float matrix of a map, the last row (0 0 0 1).
CarriedMatrix RowMajor(const RigidTransform& m);
RigidTransform FromRowMajor(const CarriedMatrix& m);

// The unit quaternion of a rotation matrix (either sign).
Quaternion4 QuaternionOf(const Rotation3& r);

// Shortest-arc spherical interpolation from a (s = 0) to b (s = 1).
Quaternion4 Slerp(const Quaternion4& a, Quaternion4 b, double s);

// A rotation as the files store it: w >= 0; where |w| < 1e-6, w is 0 and the first component
// larger than 1e-6 in size is positive.
Quaternion StoredRotation(Quaternion4 q);

#endif
