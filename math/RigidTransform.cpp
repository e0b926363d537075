/*
 * Converts joint rotations between angles, quaternions and matrices, and composes and inverts maps
 * made of a matrix and a translation. EulerAngles and RotationOfEulerAngles are the two directions
 * of one convention, so a change to either needs the matching change in the other. InverseOfRigid
 * relies on r being a rotation, while InvertAffine works out a general inverse and can refuse. The
 * calls share no state.
 */
#include "math/RigidTransform.h"

#include <cmath>

std::array<double, 3> EulerAngles(const Rotation3& r)
{
    const double column = std::hypot(r[0][0], r[1][0]);
    // The length is |cos b|, so b lies within +-90 degrees: a turn built with b = 120 comes back
    // as b = 60, with a and c each half a turn away.
    const double b = std::atan2(-r[2][0], column);
    // Where the first column stands along z, only a + c or a - c is known: a is taken as 0.
    const double a = column < 1e-9 ? 0.0 : std::atan2(r[2][1], r[2][2]);
    const double sa = std::sin(a), ca = std::cos(a);
    // The two arguments reduce to sin c and cos c, with no factor cos b that could vanish. Angles
    // of (30, 90, 50) degrees come back as (0, 90, 20), which build the same matrix.
    const double c = std::atan2(r[0][2] * sa - r[0][1] * ca, r[1][1] * ca - r[1][2] * sa);
    // Adding 0 turns a negative zero into zero: a turn of nothing has no sign.
    return {a + 0.0, b + 0.0, c + 0.0};
}

Rotation3 RotationOfEulerAngles(const std::array<double, 3>& angles)
{
    const double sa = std::sin(angles[0]), ca = std::cos(angles[0]);
    const double sb = std::sin(angles[1]), cb = std::cos(angles[1]);
    const double sc = std::sin(angles[2]), cc = std::cos(angles[2]);
    return {{{cc * cb, cc * sb * sa - sc * ca, cc * sb * ca + sc * sa},
             {sc * cb, sc * sb * sa + cc * ca, sc * sb * ca - cc * sa},
             {-sb, cb * sa, cb * ca}}};
}

RigidTransform Multiply(const RigidTransform& a, const RigidTransform& b)
{
    RigidTransform out;
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
            out.r[i][j] = a.r[i][0] * b.r[0][j] + a.r[i][1] * b.r[1][j] + a.r[i][2] * b.r[2][j];
        // b's translation is turned by a.r before a's is added: with a quarter turn about z and
        // a.t = (1, 0, 0), a b.t of (2, 0, 0) gives (1, 2, 0).
        out.t[i] = a.r[i][0] * b.t[0] + a.r[i][1] * b.t[1] + a.r[i][2] * b.t[2] + a.t[i];
    }
    return out;
}

RigidTransform InverseOfRigid(const RigidTransform& a)
{
    RigidTransform out;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out.r[i][j] = a.r[j][i];
    // From p = r^T (p' - t); this reads out.r, so the transpose must be complete first.
    for (int i = 0; i < 3; ++i)
        out.t[i] = -(out.r[i][0] * a.t[0] + out.r[i][1] * a.t[1] + out.r[i][2] * a.t[2]);
    return out;
}

RigidTransform FromMatrix(const Matrix4& m)
{
    RigidTransform out;
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
            out.r[i][j] = m(i, j);
        out.t[i] = m(i, 3);
    }
    return out;
}

bool InvertAffine(const RigidTransform& a, RigidTransform& out)
{
    const Rotation3& m = a.r;
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // The limit on the determinant is absolute: a uniform scale s gives s cubed, so scales below
    // about 0.0001 are refused. `out` is untouched on refusal.
    if (!IsFinite(a) || !std::isfinite(det) || std::fabs(det) < 1e-12)
        return false;
    for (int i = 0; i < 3; ++i)
    {
        // The cofactors of the transpose, by cyclic index.
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j)
        {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // Cyclic indices carry the cofactor's sign in the order of the products, so no
            // (-1)^(i+j) is needed. m still refers to a.r here, so `out` must be another object
            // than `a`.
            out.r[i][j] = (m[j1][i1] * m[j2][i2] - m[j1][i2] * m[j2][i1]) / det;
        }
    }
    for (int i = 0; i < 3; ++i)
        out.t[i] = -(out.r[i][0] * a.t[0] + out.r[i][1] * a.t[1] + out.r[i][2] * a.t[2]);
    return true;
}

RigidTransform UnitColumns(const RigidTransform& a)
{
    RigidTransform out = a;
    for (int j = 0; j < 3; ++j)
    {
        const double length =
            std::sqrt(a.r[0][j] * a.r[0][j] + a.r[1][j] * a.r[1][j] + a.r[2][j] * a.r[2][j]);
        // A column of no length stays as it is instead of being divided by zero. Columns are
        // scaled one by one, so skewed ones stay skewed.
        if (length > 0)
            for (int i = 0; i < 3; ++i)
                out.r[i][j] = a.r[i][j] / length;
    }
    return out;
}

bool IsFinite(const RigidTransform& a)
{
    for (int i = 0; i < 3; ++i)
    {
        if (!std::isfinite(a.t[i]))
            return false;
        for (int j = 0; j < 3; ++j)
            if (!std::isfinite(a.r[i][j]))
                return false;
    }
    return true;
}

Rotation3 RotationOfQuaternion(double x, double y, double z, double w)
{
    // Nothing is normalised here: (0, 0, 2, 0) would give -7 as its first element, where the unit
    // (0, 0, 1, 0) gives -1.
    return {{{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
             {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
             {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}}};
}
