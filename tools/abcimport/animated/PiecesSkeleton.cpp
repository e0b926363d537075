#include "tools/abcimport/animated/PiecesSkeleton.h"

#include "convert/ConvertedSpace.h"
#include "math/FiniteFloat.h"
#include "math/RigidTransform.h"
#include "tools/abcimport/output/ExportResult.h"

#include <cmath>

namespace
{

// An affine map in double precision: rows of the linear part with the translation in column 3.
struct Affine
{
    double m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
};

Affine Multiply(const Affine& a, const Affine& b)
{
    Affine out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] +
                          (c == 3 ? a.m[r][3] : 0);
    return out;
}

double Determinant(const Affine& a)
{
    const auto& m = a.m;
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// False for a map that flattens space, whose inverse does not exist.
bool Invert(const Affine& a, Affine& out)
{
    const double det = Determinant(a);
    if (!std::isfinite(det) || std::fabs(det) < 1e-12)
        return false;
    const auto& m = a.m;
    out.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    out.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    out.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    out.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    out.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    out.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    out.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    out.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    out.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    for (int r = 0; r < 3; ++r)
        out.m[r][3] = -(out.m[r][0] * m[0][3] + out.m[r][1] * m[1][3] + out.m[r][2] * m[2][3]);
    return true;
}

Affine ConvertedBind(const AbcPiecesNode& node)
{
    const Matrix4 converted = ConvertedMatrix(node.bind);
    Affine out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] = converted(r, c);
    return out;
}

// The unit quaternion of a rotation matrix, by the largest of its four squared terms, so that no
// division is by a small number.
std::array<double, 4> QuaternionOf(const double (&r)[3][3])
{
    const double trace = r[0][0] + r[1][1] + r[2][2];
    double q[4]; // x, y, z, w
    if (trace > 0)
    {
        const double s = 2 * std::sqrt(1 + trace);
        q[3] = s / 4;
        q[0] = (r[2][1] - r[1][2]) / s;
        q[1] = (r[0][2] - r[2][0]) / s;
        q[2] = (r[1][0] - r[0][1]) / s;
    }
    else
    {
        int i = 0;
        if (r[1][1] > r[i][i])
            i = 1;
        if (r[2][2] > r[i][i])
            i = 2;
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        const double s = 2 * std::sqrt(1 + r[i][i] - r[j][j] - r[k][k]);
        q[i] = s / 4;
        q[j] = (r[j][i] + r[i][j]) / s;
        q[k] = (r[k][i] + r[i][k]) / s;
        q[3] = (r[k][j] - r[j][k]) / s;
    }
    const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    return {q[0] / length, q[1] / length, q[2] / length, q[3] / length};
}

// Translation, rotation and scale of a map: the scale is the length of each column, negative on x
// for a map that mirrors, and the rotation that of the columns brought to unit length. False when
// a value is not finite as a float, as one worked out from values near the float's largest can be.
bool Decompose(const Affine& a, SkinnedRest& rest)
{
    double columns[3][3];
    std::array<double, 3> scale{}, translation{};
    for (int c = 0; c < 3; ++c)
    {
        scale[c] = std::sqrt(a.m[0][c] * a.m[0][c] + a.m[1][c] * a.m[1][c] + a.m[2][c] * a.m[2][c]);
        translation[c] = a.m[c][3];
    }
    if (Determinant(a) < 0)
        scale[0] = -scale[0];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            columns[r][c] = a.m[r][c] / scale[c];
    return ToFiniteFloats(translation, rest.translation) &&
           ToFiniteFloats(QuaternionOf(columns), rest.rotation) &&
           ToFiniteFloats(scale, rest.scale);
}

// The map that the written values stand for, T · R · S, as a reader composes it.
Affine Compose(const SkinnedRest& rest)
{
    const double x = rest.rotation[0], y = rest.rotation[1], z = rest.rotation[2],
                 w = rest.rotation[3];
    const Rotation3 r = RotationOfQuaternion(x, y, z, w);
    Affine out;
    for (int row = 0; row < 3; ++row)
    {
        for (int c = 0; c < 3; ++c)
            out.m[row][c] = r[row][c] * rest.scale[c];
        out.m[row][3] = rest.translation[row];
    }
    return out;
}

// False when a value is not finite as a float.
bool ColumnMajor(const Affine& a, std::array<float, 16>& out)
{
    std::array<double, 16> values{};
    for (int c = 0; c < 4; ++c)
    {
        for (int r = 0; r < 3; ++r)
            values[4 * c + r] = a.m[r][c];
        values[4 * c + 3] = c == 3 ? 1.0 : 0.0;
    }
    return ToFiniteFloats(values, out);
}

} // namespace

SkinnedSkeleton BuildSkeleton(const CAbcPiecesModel& model, const std::vector<std::string>& names)
{
    const std::size_t count = model.m_nodes.size();
    std::vector<Affine> bind(count), bindInverse(count), world(count);
    SkinnedSkeleton skeleton;
    skeleton.rest.resize(count);
    skeleton.inverseBind.resize(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const AbcPiecesNode& node = model.m_nodes[i];
        const std::string quoted = "the bind matrix of node \"" + names[i] + "\"";
        for (const float value : node.bind)
        {
            if (!std::isfinite(value))
                throw CExportError(quoted + " holds a value that is not a finite number");
        }
        bind[i] = ConvertedBind(node);
        if (!Invert(bind[i], bindInverse[i]))
            throw CExportError(quoted + " cannot be inverted");
        // Nodes lie in depth-first order, so a parent comes before its children.
        const int parent = node.parent;
        const Affine local = parent < 0 ? bind[i] : Multiply(bindInverse[parent], bind[i]);
        if (!Decompose(local, skeleton.rest[i]))
            throw CExportError("the rest transform of node \"" + names[i] +
                               "\", worked out from the bind matrices, holds a value that is not "
                               "a finite number");
        const Affine written = Compose(skeleton.rest[i]);
        world[i] = parent < 0 ? written : Multiply(world[parent], written);
        Affine inverse;
        if (!Invert(world[i], inverse))
            throw CExportError(quoted + " cannot be inverted");
        if (!ColumnMajor(inverse, skeleton.inverseBind[i]))
            throw CExportError("the inverse bind matrix of node \"" + names[i] +
                               "\" holds a value that is not a finite number");
    }
    return skeleton;
}
