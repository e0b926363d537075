// The later versions' data is left-handed (x right, y up, z forward). These map it to the
// right-handed frame of the modeller and of glTF (y up, z the model's front): the mirror
// S = diag(-1, 1, 1) applied to every point, direction, rotation and matrix, and the corner order
// reversed so that triangles keep facing out.
#ifndef VORNICK_CONVERT_CONVERTEDSPACE_H
#define VORNICK_CONVERT_CONVERTEDSPACE_H

#include "abc/AbcRecords.h"
#include "math/Matrix4.h"

#include <array>
#include <cstdint>

// Positions, normals, weight offsets and translations: x negated.
Vec3 ConvertedVector(const Vec3& v);

// A rotation (x, y, z, w) becomes (x, -y, -z, w), the same turn seen in the mirror.
Quaternion ConvertedRotation(const Quaternion& q);

// A row-major matrix conjugated by the mirror, S · M · S.
Matrix4 ConvertedMatrix(const float (&rowMajor)[16]);

// The stored corners in the order the converted triangle takes them.
std::array<std::uint16_t, 3> ConvertedCorners(const std::uint16_t (&corners)[3]);

// Which stored corner the converted triangle's corner `corner` is.
constexpr int ConvertedCornerSource(int corner)
{
    return 2 - corner;
}

#endif
