/*
 * Converts transforms between the two mirrored spaces and between matrices, float arrays and
 * quaternions. Work is done in double, and values become float only in RowMajor and
 * StoredRotation, the last steps towards the file. QuaternionOf may return either sign of a
 * quaternion; Slerp and StoredRotation each settle the sign for themselves.
 */
#include "export/ExportMath.h"

#include <algorithm>
#include <cmath>

RigidTransform Mirrored(const RigidTransform& m)
{
    RigidTransform out = m;
    // Mirroring x on both sides flips the entries with exactly one index 0; at [0][0] the two
    // flips cancel out.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if ((i == 0) != (j == 0))
                out.r[i][j] = -m.r[i][j];
    out.t[0] = -m.t[0];
    return out;
}

CarriedMatrix RowMajor(const RigidTransform& m)
{
    CarriedMatrix out{};
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
            out[static_cast<std::size_t>(4 * i + j)] = static_cast<float>(m.r[i][j]);
        // The translation goes to elements 3, 7 and 11, where FromRowMajor looks for it.
        out[static_cast<std::size_t>(4 * i + 3)] = static_cast<float>(m.t[i]);
    }
    out[15] = 1;
    return out;
}

RigidTransform FromRowMajor(const CarriedMatrix& m)
{
    RigidTransform out;
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
            out.r[i][j] = m[static_cast<std::size_t>(4 * i + j)];
        out.t[i] = m[static_cast<std::size_t>(4 * i + 3)];
    }
    return out;
}

Quaternion4 QuaternionOf(const Rotation3& r)
{
    // From the largest of the four diagonal sums, so that no square root is taken of a number
    // near zero.
    const double trace = r[0][0] + r[1][1] + r[2][2];
    Quaternion4 q{};
    // A half turn about x has diagonal 1, -1, -1 and trace -1, so the trace is of no use as a
    // divisor; the next case gives s = 4 and x = 1.
    if (trace > 0)
    {
        const double s = 2 * std::sqrt(1 + trace);
        q = {(r[2][1] - r[1][2]) / s, (r[0][2] - r[2][0]) / s, (r[1][0] - r[0][1]) / s, s / 4};
    }
    else if (r[0][0] > r[1][1] && r[0][0] > r[2][2])
    {
        const double s = 2 * std::sqrt(1 + r[0][0] - r[1][1] - r[2][2]);
        q = {s / 4, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s, (r[2][1] - r[1][2]) / s};
    }
    else if (r[1][1] > r[2][2])
    {
        const double s = 2 * std::sqrt(1 + r[1][1] - r[0][0] - r[2][2]);
        q = {(r[0][1] + r[1][0]) / s, s / 4, (r[1][2] + r[2][1]) / s, (r[0][2] - r[2][0]) / s};
    }
    else
    {
        const double s = 2 * std::sqrt(1 + r[2][2] - r[0][0] - r[1][1]);
        q = {(r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, s / 4, (r[1][0] - r[0][1]) / s};
    }
    const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    for (double& c : q)
        c /= length;
    return q;
}

Quaternion4 Slerp(const Quaternion4& a, Quaternion4 b, double s)
{
    double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    // q and -q are the same rotation; flipping b makes the blend take the shorter way round.
    if (dot < 0)
    {
        dot = -dot;
        for (double& c : b)
            c = -c;
    }
    double wa = 1 - s, wb = s;
    // Nearly equal rotations: the straight blend, normalised below, is as good and stays finite.
    if (dot < 1 - 1e-9)
    {
        const double omega = std::acos(std::min(dot, 1.0));
        const double sine = std::sin(omega);
        wa = std::sin((1 - s) * omega) / sine;
        wb = std::sin(s * omega) / sine;
    }
    Quaternion4 out{};
    double length = 0;
    for (std::size_t i = 0; i < 4; ++i)
    {
        out[i] = wa * a[i] + wb * b[i];
        length += out[i] * out[i];
    }
    length = std::sqrt(length);
    for (double& c : out)
        c /= length;
    return out;
}

Quaternion StoredRotation(Quaternion4 q)
{
    constexpr double kZero = 1e-6;
    bool negate = q[3] < 0;
    // A w this small is rounding noise, and its sign must not decide the sign of the whole. (-1,
    // 0, 0, -1e-9) gets w = 0, and then x, the first component of real size, turns it into (1, 0,
    // 0, 0).
    if (std::fabs(q[3]) < kZero)
    {
        q[3] = 0;
        for (std::size_t i = 0; i < 3; ++i)
            if (std::fabs(q[i]) > kZero)
            {
                negate = q[i] < 0;
                break;
            }
    }
    if (negate)
        for (double& c : q)
            c = -c;
    // Adding 0 turns a negative zero into zero.
    return {static_cast<float>(q[0] + 0.0), static_cast<float>(q[1] + 0.0),
            static_cast<float>(q[2] + 0.0), static_cast<float>(q[3] + 0.0)};
}
