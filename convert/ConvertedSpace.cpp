#include "convert/ConvertedSpace.h"

Vec3 ConvertedVector(const Vec3& v)
{
    return {-v.x, v.y, v.z};
}

Quaternion ConvertedRotation(const Quaternion& q)
{
    return {q.x, -q.y, -q.z, q.w};
}

Matrix4 ConvertedMatrix(const float (&rowMajor)[16])
{
    Matrix4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            // Element (r, c) changes sign when exactly one of its row and column is x's.
            const bool flip = (r == 0) != (c == 0);
            out(r, c) = flip ? -rowMajor[4 * r + c] : rowMajor[4 * r + c];
        }
    return out;
}

std::array<std::uint16_t, 3> ConvertedCorners(const std::uint16_t (&corners)[3])
{
    return {corners[ConvertedCornerSource(0)], corners[ConvertedCornerSource(1)],
            corners[ConvertedCornerSource(2)]};
}
