// Vectors of three doubles and the few operations the normals and the preview take of them.
#ifndef VORNICK_MATH_VECTOR3D_H
#define VORNICK_MATH_VECTOR3D_H

#include <array>
#include <cmath>

using Vector3d = std::array<double, 3>;

inline Vector3d Sub(const Vector3d& a, const Vector3d& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

inline double Dot(const Vector3d& a, const Vector3d& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline Vector3d Cross(const Vector3d& a, const Vector3d& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

inline double Length(const Vector3d& v)
{
    return std::sqrt(Dot(v, v));
}

// The vector at unit length; the zero vector for one of no length.
inline Vector3d Unit(const Vector3d& v)
{
    const double length = Length(v);
    return length > 0 ? Vector3d{v[0] / length, v[1] / length, v[2] / length} : Vector3d{0, 0, 0};
}

#endif
