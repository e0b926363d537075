#include "convert/EulerAngles.h"

#include <cmath>

std::array<double, 3> EulerAngles(const Rotation3& r)
{
    const double column = std::hypot(r[0][0], r[1][0]);
    const double b = std::atan2(-r[2][0], column);
    // Where the first column stands along z, only a + c or a - c is known: a is taken as 0.
    const double a = column < 1e-9 ? 0.0 : std::atan2(r[2][1], r[2][2]);
    const double sa = std::sin(a), ca = std::cos(a);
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
