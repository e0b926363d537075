// Rotations and rigid transforms in double precision: Euler angles as the modeller's joints hold
// them (radians (a, b, c) about x, y and z, for the matrix Rz(c) * Ry(b) * Rx(a) acting on column
// vectors), the matrix of a unit quaternion, and a joint's transform, a rotation matrix and a
// translation mapping column vectors as p' = r p + t.
#ifndef VORNICK_MATH_RIGIDTRANSFORM_H
#define VORNICK_MATH_RIGIDTRANSFORM_H

#include "math/Matrix4.h"

#include <array>

using Rotation3 = std::array<std::array<double, 3>, 3>; // [row][column]

// The angles of a rotation matrix. b comes from the first column's length, not from an arcsine,
// and c from a, so that near b = +-90 degrees the angles still rebuild the matrix closely.
std::array<double, 3> EulerAngles(const Rotation3& r);

Rotation3 RotationOfEulerAngles(const std::array<double, 3>& angles);

struct RigidTransform
{
    Rotation3 r{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    std::array<double, 3> t{};
};

// a then b as one map: first b, then a.
RigidTransform Multiply(const RigidTransform& a, const RigidTransform& b);

// The inverse of a map whose r is a rotation: its transpose, and the translation undone.
RigidTransform InverseOfRigid(const RigidTransform& a);

// The upper 3 x 4 part of a matrix, as it stands.
RigidTransform FromMatrix(const Matrix4& m);

// False for a map that flattens space or holds a value that is not a finite number.
bool InvertAffine(const RigidTransform& a, RigidTransform& out);

// The columns of r brought to unit length, so that a matrix carrying a little scale still yields
// the angles of its rotation.
RigidTransform UnitColumns(const RigidTransform& a);

bool IsFinite(const RigidTransform& a);

// The matrix of the unit quaternion (x, y, z, w), acting on column vectors.
Rotation3 RotationOfQuaternion(double x, double y, double z, double w);

#endif
