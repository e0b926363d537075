/*
 * Builds a scene for the export library by hand from a host model's meshes and has it written as
 * binary glTF; a separate check looks at the start of a file. ExportGlb picks the meshes that have
 * triangles, and ToMesh copies each one, taking positions and texture coordinates from the
 * vertices but normals from the triangle corners. What is hung on the scene belongs to it and is
 * freed with it when ExportGlb ends.
 */
#include "bench/GlbReference.h"

#include "modellib/HostModel.h"

#include <assimp/Exporter.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace bench
{
namespace
{

aiVector3D Vector(const std::array<float, 3>& v)
{
    return {v[0], v[1], v[2]};
}

// The library's scene owns raw arrays that it releases with delete[], so they are made with new[].
aiMesh* ToMesh(const HostMesh& host)
{
    // Held by a smart pointer until the release at the end: at() below throws on a normal index
    // out of range, and the arrays attached so far are then freed with the mesh.
    auto mesh = std::make_unique<aiMesh>();
    mesh->mName = host.name;
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    mesh->mMaterialIndex = 0;
    const unsigned count = static_cast<unsigned>(host.vertices.size());
    mesh->mNumVertices = count;
    mesh->mVertices = new aiVector3D[count];
    mesh->mNormals = new aiVector3D[count];
    mesh->mTextureCoords[0] = new aiVector3D[count];
    mesh->mNumUVComponents[0] = 2;
    for (unsigned i = 0; i < count; ++i)
    {
        const HostVertex& vertex = host.vertices[i];
        mesh->mVertices[i] = Vector(vertex.position);
        mesh->mTextureCoords[0][i] = {vertex.texCoords[0], vertex.texCoords[1], 0};
    }
    mesh->mNumFaces = static_cast<unsigned>(host.triangles.size());
    mesh->mFaces = new aiFace[mesh->mNumFaces];
    for (unsigned t = 0; t < mesh->mNumFaces; ++t)
    {
        const HostTriangle& triangle = host.triangles[t];
        aiFace& face = mesh->mFaces[t];
        face.mNumIndices = 3;
        face.mIndices = new unsigned[3];
        for (int corner = 0; corner < 3; ++corner)
        {
            // glTF keeps one normal per vertex: each corner's own.
            const unsigned vertex = triangle.vertexIndices[corner];
            face.mIndices[corner] = vertex;
            // The slot is chosen by vertex, not by corner: where corners share a vertex the last
            // one written stays, and a vertex that no triangle uses keeps a zero normal.
            mesh->mNormals[vertex] = Vector(host.normals.at(triangle.normalIndices[corner]));
        }
    }
    return mesh.release();
}

} // namespace

void ExportGlb(const msModel* host, const std::string& path)
{
    const HostModel& model = msHost_View(host);
    std::vector<const HostMesh*> meshes;
    for (const HostMesh& mesh : model.meshes)
        if (!mesh.triangles.empty())
            meshes.push_back(&mesh);

    aiScene scene;
    scene.mRootNode = new aiNode("root");
    scene.mNumMaterials = 1;
    // The single material sits at index 0, the index that ToMesh gives every mesh.
    scene.mMaterials = new aiMaterial*[1];
    scene.mMaterials[0] = new aiMaterial();
    const aiString materialName("Texture");
    scene.mMaterials[0]->AddProperty(&materialName, AI_MATKEY_NAME);
    scene.mNumMeshes = static_cast<unsigned>(meshes.size());
    scene.mMeshes = new aiMesh*[scene.mNumMeshes];
    scene.mRootNode->mNumMeshes = scene.mNumMeshes;
    scene.mRootNode->mMeshes = new unsigned[scene.mNumMeshes];
    for (unsigned i = 0; i < scene.mNumMeshes; ++i)
    {
        scene.mMeshes[i] = ToMesh(*meshes[i]);
        scene.mRootNode->mMeshes[i] = i;
    }

    Assimp::Exporter exporter;
    if (exporter.Export(&scene, "glb2", path) != aiReturn_SUCCESS)
        throw std::runtime_error("the export library cannot write " + path + ": " +
                                 exporter.GetErrorString());
}

bool IsGlb(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    // A file that is missing or shorter than four bytes leaves the stream failed, so the answer is
    // false before the bytes are compared.
    return in && std::memcmp(magic, "glTF", 4) == 0;
}

} // namespace bench
