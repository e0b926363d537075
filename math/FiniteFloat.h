// Values worked out in double precision and stored as floats: a finite double past the float's
// range would be an infinity there (and converting it is undefined), so each is tested first.
#ifndef VORNICK_MATH_FINITEFLOAT_H
#define VORNICK_MATH_FINITEFLOAT_H

#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>

// False for a value that is not a number, an infinity or past the float's largest.
inline bool FitsFloat(double value)
{
    return std::fabs(value) <= FLT_MAX;
}

// `out` holds the floats of `in`; false, leaving `out` unchanged, when one does not fit.
template <std::size_t N>
bool ToFiniteFloats(const std::array<double, N>& in, std::array<float, N>& out)
{
    for (const double value : in)
    {
        if (!FitsFloat(value))
            return false;
    }
    for (std::size_t i = 0; i < N; ++i)
        out[i] = static_cast<float>(in[i]);
    return true;
}

#endif
