/*
 * Produces unit normals for export, either from those the host mesh holds or from its geometry
 * alone. Both routes return one normal per corner in triangle order, and fall back to the
 * triangle's face normal where a corner has no usable direction, then to (0, 1, 0) where the
 * triangle has no area.
 */
#include "tools/abcimport/output/ExportNormals.h"

#include "math/Vector3d.h"

#include <cmath>
#include <map>

namespace
{

Vector3d Wide(const Vector3& v)
{
    return {v[0], v[1], v[2]};
}

// (b - a) x (c - a), in double precision.
Vector3d EdgeCross(const Vector3& a, const Vector3& b, const Vector3& c)
{
    return ::Cross(Sub(Wide(b), Wide(a)), Sub(Wide(c), Wide(a)));
}

// Scales to unit length; false for a vector too short (or too odd) to give a direction.
bool Normalise(const Vector3d& v, Vector3& out)
{
    const double length = Length(v);
    // The negated comparison catches zero and NaN, the second test infinity. On false, `out` is
    // left untouched and the caller supplies its own fallback.
    if (!(length > 0) || !std::isfinite(length))
        return false;
    out = {float(v[0] / length), float(v[1] / length), float(v[2] / length)};
    return true;
}

// The triangle's indices must lie within the mesh, which CheckExportable tests; they are not
// tested again here.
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
    // For (0,0,0), (1,0,0), (0,1,0) the cross product is (0,0,1); swapping two corners turns the
    // normal round.
    Vector3 normal;
    if (!Normalise(EdgeCross(a, b, c), normal))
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
            // A host normal of (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8).
            const Vector3& n = mesh.normals[triangle.normalIndices[corner]];
            Vector3 unit;
            if (!Normalise({n[0], n[1], n[2]}, unit))
                unit = TriangleNormal(mesh, triangle);
            normals.push_back(unit);
        }
    }
    return normals;
}

// Works in two passes, since a sum is complete only once every triangle has been added. Positions
// are joined by exact equality, without tolerance, and must not be NaN, which would break the
// ordering of the map.
std::vector<Vector3> SmoothCornerNormals(const HostMesh& mesh)
{
    // Corners are separate vertices in the host model, so shared positions join them.
    std::map<Vector3, Vector3d> sums;
    for (const HostTriangle& triangle : mesh.triangles)
    {
        // The cross product's length is twice the area: larger faces weigh more.
        const Vector3d weighted = EdgeCross(Corner(mesh, triangle, 0), Corner(mesh, triangle, 1),
                                            Corner(mesh, triangle, 2));
        // A face of area 2 towards +z adds (0,0,4) and one of area 1 towards +x adds (2,0,0); a
        // corner they share ends near (0.45, 0, 0.89).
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
            // Faces that point opposite ways can cancel to zero; the corner then takes its own
            // triangle's normal.
            if (!Normalise(sums[Corner(mesh, triangle, corner)], unit))
                unit = TriangleNormal(mesh, triangle);
            normals.push_back(unit);
        }
    }
    return normals;
}
