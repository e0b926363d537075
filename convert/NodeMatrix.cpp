#include "convert/NodeMatrix.h"

#include <cmath>

// Slerp from a toward b at parameter 0: the weights are (sin w / sin w, 0) or, for nearly equal
// rotations, (1, 0).
Quaternion BlendAtKeyFrameZero(const Quaternion& a, Quaternion b)
{
    float dot = static_cast<float>(static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
                                   static_cast<double>(a.z) * b.z + static_cast<double>(a.w) * b.w);
    if (dot < 0)
    {
        dot = -dot;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    constexpr float kEpsilon = 0.00001f;
    double wa = 1;
    double wb = 0;
    if (1.0 - static_cast<double>(dot) > static_cast<double>(kEpsilon))
    {
        const double omega = std::acos(static_cast<double>(dot));
        const float sigma = static_cast<float>(std::sin(omega));
        wa = std::sin(omega) / sigma;
        wb = std::sin(0.0) / sigma;
    }
    return {static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
            static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w)};
}

// The node's matrix relative to its parent; it turns points by the conjugate of q.
Matrix4 NodeLocalMatrix(const Quaternion& q, const Vec3& p)
{
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    const double lengthSquared = x * x + y * y + z * z + w * w;
    Matrix4 local = Matrix4::Identity();
    local(0, 3) = p.x;
    local(1, 3) = p.y;
    local(2, 3) = p.z;
    // A rotation of all zeros has no direction; it stands for no rotation at all.
    if (lengthSquared == 0)
        return local;
    const double s = 2 / lengthSquared;
    const double xs = x * s, ys = y * s, zs = z * s;
    const double wx = w * xs, wy = w * ys, wz = w * zs;
    const double xx = x * xs, xy = x * ys, xz = x * zs;
    const double yy = y * ys, yz = y * zs, zz = z * zs;
    local(0, 0) = static_cast<float>(1 - (yy + zz));
    local(0, 1) = static_cast<float>(xy + wz);
    local(0, 2) = static_cast<float>(xz - wy);
    local(1, 0) = static_cast<float>(xy - wz);
    local(1, 1) = static_cast<float>(1 - (xx + zz));
    local(1, 2) = static_cast<float>(yz + wx);
    local(2, 0) = static_cast<float>(xz + wy);
    local(2, 1) = static_cast<float>(yz - wx);
    local(2, 2) = static_cast<float>(1 - (xx + yy));
    return local;
}
