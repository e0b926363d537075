/*
 * Quaternion arithmetic in double precision, with NodeRotation as the way in from a file's stored
 * floats to the unit quaternions that the other functions take.
 */
#include "tools/abcimport/animated/GltfRotation.h"

#include <cmath>

Rotation NodeRotation(const Quaternion& stored)
{
    const double x = stored.x, y = stored.y, z = stored.z, w = stored.w;
    const double length = std::sqrt(x * x + y * y + z * z + w * w);
    // Only an exact zero length is replaced by the identity, which avoids dividing by zero; a NaN
    // length gets past this test.
    if (length == 0)
        return {};
    return {-x / length, -y / length, -z / length, w / length};
}

Rotation Compose(const Rotation& a, const Rotation& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Rotation Inverse(const Rotation& r)
{
    // The conjugate is the inverse only at unit length.
    return {-r.x, -r.y, -r.z, r.w};
}

double Dot(const Rotation& a, const Rotation& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Rotation Negated(const Rotation& r)
{
    // All four parts change sign, giving the same rotation, unlike Inverse.
    return {-r.x, -r.y, -r.z, -r.w};
}

void Rotate(const Rotation& r, const double in[3], double out[3])
{
    // v' = v + 2w (u x v) + 2 u x (u x v), u the vector part.
    const double tx = 2 * (r.y * in[2] - r.z * in[1]);
    const double ty = 2 * (r.z * in[0] - r.x * in[2]);
    const double tz = 2 * (r.x * in[1] - r.y * in[0]);
    // `in` is fully read into the t values first, so `out` may be the same array.
    out[0] = in[0] + r.w * tx + (r.y * tz - r.z * ty);
    out[1] = in[1] + r.w * ty + (r.z * tx - r.x * tz);
    out[2] = in[2] + r.w * tz + (r.x * ty - r.y * tx);
}
