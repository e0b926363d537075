// A host mesh as a glTF mesh of one triangle primitive. Corners that agree in position, normal
// and texture coordinates, and are of one group, share a vertex; normals are at unit length (see
// ExportNormals).
#ifndef VORNICK_TOOLS_ABCIMPORT_GLTF_GLTFMESHWRITER_H
#define VORNICK_TOOLS_ABCIMPORT_GLTF_GLTFMESHWRITER_H

#include "modellib/HostModel.h"
#include "tools/abcimport/gltf/GltfDocument.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The most bytes AddGltfMesh appends to the buffer for the mesh, padding included.
std::size_t GltfMeshBytes(const HostMesh& mesh);

// Appends the indices of a triangle list over `vertexCount` vertices as a view of their own, in
// sixteen bits where they fit; returns the accessor.
int PutIndexAccessor(gltf::Document& document, std::span<const std::uint32_t> indices,
                     std::size_t vertexCount);

// Appends the mesh's positions (with their bounds), normals, texture coordinates and indices
// and adds the mesh, named `name` (UTF-8), its primitive bound to `material`. Returns the
// mesh's index; -1, with nothing added, for a mesh without triangles. The mesh must have passed
// CheckExportable. `cornerGroups` holds a group per corner, triangle by triangle, or nothing for
// one group of all; a caller that writes more per vertex (morph targets) keeps apart the corners
// that differ there. `vertexGroups`, when given, receives the group of each vertex written.
int AddGltfMesh(gltf::Document& document, const HostMesh& mesh, const std::string& name,
                int material, bool recomputeNormals,
                std::span<const std::uint32_t> cornerGroups = {},
                std::vector<std::uint32_t>* vertexGroups = nullptr);

#endif
