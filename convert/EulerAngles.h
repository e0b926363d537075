// Rotations as the modeller's joints hold them: Euler angles in radians (a, b, c) about x, y and
// z, for the matrix Rz(c) * Ry(b) * Rx(a) acting on column vectors.
#ifndef VORNICK_CONVERT_EULERANGLES_H
#define VORNICK_CONVERT_EULERANGLES_H

#include <array>

using Rotation3 = std::array<std::array<double, 3>, 3>; // [row][column]

// The angles of a rotation matrix. b comes from the first column's length, not from an arcsine,
// and c from a, so that near b = +-90 degrees the angles still rebuild the matrix closely.
std::array<double, 3> EulerAngles(const Rotation3& r);

Rotation3 RotationOfEulerAngles(const std::array<double, 3>& angles);

#endif
