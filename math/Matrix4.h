// A 4x4 single-precision matrix in row-major order, mapping column vectors (x, y, z, 1).
#ifndef VORNICK_MATH_MATRIX4_H
#define VORNICK_MATH_MATRIX4_H

struct Matrix4
{
    float m[16]; // element (r, c) at 4r + c; the translation stands in column 3

    float& operator()(int r, int c) { return m[4 * r + c]; }
    float operator()(int r, int c) const { return m[4 * r + c]; }

    static Matrix4 Identity();
};

// out = a x b: a point is carried by b first, then by a. `out` is never one of the operands.
void MultiplyMatrix(Matrix4& out, const Matrix4& a, const Matrix4& b);

#endif
