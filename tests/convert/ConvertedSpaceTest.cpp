// The conversion of the later versions' left-handed data: points, rotations and matrices move to
// the mirrored frame together, so that whatever one of them does to another still holds there.
#include "convert/ConvertedSpace.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// The matrix of a unit quaternion acting on column vectors, with a translation.
Matrix4 Pose(const Quaternion& q, const Vec3& t)
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    return {{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w), t.x,
             2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w), t.y,
             2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y), t.z, 0, 0, 0, 1}};
}

Vec3 Apply(const Matrix4& m, const Vec3& p)
{
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

void ExpectNear(const Vec3& a, const Vec3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

const Quaternion kTurn = {0.2f, -0.4f, 0.5f, std::sqrt(1 - 0.04f - 0.16f - 0.25f)};
const Vec3 kMove = {3, -2, 7};
const Vec3 kPoint = {1.5f, 4, -2.5f};

} // namespace

TEST(ConvertedSpace, PointsNegateXAndCornersReverse)
{
    const Vec3 p = ConvertedVector({1, -2, 3});
    EXPECT_EQ(p.x, -1.0f);
    EXPECT_EQ(p.y, -2.0f);
    EXPECT_EQ(p.z, 3.0f);
    const std::uint16_t corners[3] = {4, 5, 6};
    EXPECT_EQ(ConvertedCorners(corners), (std::array<std::uint16_t, 3>{6, 5, 4}));
}

TEST(ConvertedSpace, ARotatedPointConvertsLikeThePointItself)
{
    const Quaternion q = ConvertedRotation(kTurn);
    const Vec3 moved = Apply(Pose(kTurn, kMove), kPoint);
    ExpectNear(Apply(Pose(q, ConvertedVector(kMove)), ConvertedVector(kPoint)),
               ConvertedVector(moved));
}

TEST(ConvertedSpace, AMatrixConvertsLikeTheRotationAndTranslationItHolds)
{
    const Matrix4 stored = Pose(kTurn, kMove);
    const Matrix4 converted = ConvertedMatrix(stored.m);
    const Matrix4 expected = Pose(ConvertedRotation(kTurn), ConvertedVector(kMove));
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(converted.m[i], expected.m[i], 1e-6f) << "element " << i;
    ExpectNear(Apply(converted, ConvertedVector(kPoint)), ConvertedVector(Apply(stored, kPoint)));
}
