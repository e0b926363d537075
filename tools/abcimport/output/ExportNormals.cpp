#include "tools/abcimport/output/ExportNormals.h"

#include <cmath>
#include <map>

namespace
{

using Vector3d = std::array<double, 3>;

Vector3d Cross(const Vector3& a, const Vector3& b, const Vector3& c)
{
    const Vector3d u = {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
    const Vector3d v = {double(c[0]) - a[0], double(c[1]) - a[1], double(c[2]) - a[2]};
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

// Scales to unit length; false for a vector too short (or too odd) to give a direction.
bool Normalise(const Vector3d& v, Vector3& out)
{
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(length > 0) || !std::isfinite(length))
        return false;
    out = {float(v[0] / length), float(v[1] / length), float(v[2] / length)};
    return true;
}

const Vector3& Corner(const HostMesh& mesh, const HostTriangle& triangle, int corner)
{
    return mesh.vertices[triangle.vertexIndices[corner]].position;
}

Vector3 TriangleNormal(const HostMesh& mesh, const HostTriangle& triangle)
{
    return FaceNormal(Corner(mesh, triangle, 0), Corner(mesh, triangle, 1),
                      Corner(mesh, triangle, 2));
}

} // namespace

Vector3 FaceNormal(const Vector3& a, const Vector3& b, const Vector3& c)
{
    Vector3 normal;
    if (!Normalise(Cross(a, b, c), normal))
        return {0, 1, 0};
    return normal;
}

std::vector<Vector3> CornerNormals(const HostMesh& mesh)
{
    std::vector<Vector3> normals;
    normals.reserve(mesh.triangles.size() * 3);
    for (const HostTriangle& triangle : mesh.triangles)
    {
        for (int corner = 0; corner < 3; ++corner)
        {
            const Vector3& n = mesh.normals[triangle.normalIndices[corner]];
            Vector3 unit;
            if (!Normalise({n[0], n[1], n[2]}, unit))
                unit = TriangleNormal(mesh, triangle);
            normals.push_back(unit);
        }
    }
    return normals;
}

std::vector<Vector3> SmoothCornerNormals(const HostMesh& mesh)
{
    // Corners are separate vertices in the host model, so shared positions join them.
    std::map<Vector3, Vector3d> sums;
    for (const HostTriangle& triangle : mesh.triangles)
    {
        // The cross product's length is twice the area: larger faces weigh more.
        const Vector3d weighted =
            Cross(Corner(mesh, triangle, 0), Corner(mesh, triangle, 1), Corner(mesh, triangle, 2));
        for (int corner = 0; corner < 3; ++corner)
        {
            Vector3d& sum = sums[Corner(mesh, triangle, corner)];
            for (int axis = 0; axis < 3; ++axis)
                sum[axis] += weighted[axis];
        }
    }
    std::vector<Vector3> normals;
    normals.reserve(mesh.triangles.size() * 3);
    for (const HostTriangle& triangle : mesh.triangles)
    {
        for (int corner = 0; corner < 3; ++corner)
        {
            Vector3 unit;
            if (!Normalise(sums[Corner(mesh, triangle, corner)], unit))
                unit = TriangleNormal(mesh, triangle);
            normals.push_back(unit);
        }
    }
    return normals;
}
