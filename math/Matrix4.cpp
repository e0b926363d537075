#include "math/Matrix4.h"

Matrix4 Matrix4::Identity()
{
    return Matrix4{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

void MultiplyMatrix(Matrix4& out, const Matrix4& a, const Matrix4& b)
{
    // Each element is summed in double and rounded once, when stored.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out(i, j) = static_cast<float>(
                static_cast<double>(a(i, 0)) * b(0, j) + static_cast<double>(a(i, 1)) * b(1, j) +
                static_cast<double>(a(i, 2)) * b(2, j) + static_cast<double>(a(i, 3)) * b(3, j));
}
