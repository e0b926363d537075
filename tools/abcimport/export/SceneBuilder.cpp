#include "tools/abcimport/export/SceneBuilder.h"

#include "tools/abcimport/output/ExportNormals.h"
#include "tools/abcimport/output/NameText.h"

#include <assimp/material.h>

#include <cmath>
#include <span>
#include <vector>

// The export library's scene owns its parts through raw arrays and pointers and frees them with
// delete and delete[]; everything handed to it is therefore allocated with new.

namespace
{

// The options of one build, with what the library's formats want beside them.
struct SceneOptions
{
    const ExportOptions& common;
    bool plainNames;
};

std::string ExportName(const std::string& utf8, const SceneOptions& options)
{
    return options.plainNames ? PlainName(utf8) : utf8;
}

aiMaterial* MakeMaterial(const HostMaterial& host, const std::string& pictureFile,
                         const SceneOptions& options)
{
    auto* material = new aiMaterial;
    const aiString name(ExportName(BytesToUtf8(host.name), options));
    material->AddProperty(&name, AI_MATKEY_NAME);
    // A picture alone gives the colour, as in the glTF export.
    const aiColor3D diffuse = pictureFile.empty()
                                  ? aiColor3D(host.diffuse[0], host.diffuse[1], host.diffuse[2])
                                  : aiColor3D(1, 1, 1);
    material->AddProperty(&diffuse, 1, AI_MATKEY_COLOR_DIFFUSE);
    const float opacity = pictureFile.empty() ? host.diffuse[3] : 1.0f;
    material->AddProperty(&opacity, 1, AI_MATKEY_OPACITY);
    if (!pictureFile.empty())
    {
        const aiString texture(pictureFile);
        material->AddProperty(&texture, AI_MATKEY_TEXTURE_DIFFUSE(0));
    }
    else if (TextureFileExists(host.diffuseTexture, options.common.textureFolder))
    {
        const aiString texture(host.diffuseTexture);
        material->AddProperty(&texture, AI_MATKEY_TEXTURE_DIFFUSE(0));
    }
    return material;
}

aiMaterial* MakeDefaultMaterial()
{
    auto* material = new aiMaterial;
    const aiString name("Default");
    material->AddProperty(&name, AI_MATKEY_NAME);
    const aiColor3D white(1, 1, 1);
    material->AddProperty(&white, 1, AI_MATKEY_COLOR_DIFFUSE);
    return material;
}

// Every triangle corner becomes a vertex of its own, as the host model's vertices already are.
aiMesh* MakeMesh(const HostMesh& host, unsigned materialIndex, const SceneOptions& options)
{
    const std::vector<Vector3> normals =
        options.common.recomputeNormals ? SmoothCornerNormals(host) : CornerNormals(host);
    const auto cornerCount = static_cast<unsigned>(host.triangles.size() * 3);
    auto* mesh = new aiMesh;
    mesh->mName = aiString(ExportName(BytesToUtf8(host.name), options));
    mesh->mMaterialIndex = materialIndex;
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    mesh->mNumVertices = cornerCount;
    mesh->mVertices = new aiVector3D[cornerCount];
    mesh->mNormals = new aiVector3D[cornerCount];
    mesh->mTextureCoords[0] = new aiVector3D[cornerCount];
    mesh->mNumUVComponents[0] = 2;
    mesh->mNumFaces = static_cast<unsigned>(host.triangles.size());
    mesh->mFaces = new aiFace[mesh->mNumFaces];
    unsigned corner = 0;
    for (unsigned t = 0; t < mesh->mNumFaces; ++t)
    {
        aiFace& face = mesh->mFaces[t];
        face.mNumIndices = 3;
        face.mIndices = new unsigned[3];
        for (int k = 0; k < 3; ++k, ++corner)
        {
            const HostVertex& vertex = host.vertices[host.triangles[t].vertexIndices[k]];
            mesh->mVertices[corner] = {vertex.position[0], vertex.position[1], vertex.position[2]};
            mesh->mNormals[corner] = {normals[corner][0], normals[corner][1], normals[corner][2]};
            // The host's v runs down the picture; the export library's runs up, and each
            // writer turns it into its format's own convention.
            mesh->mTextureCoords[0][corner] = {vertex.texCoords[0], 1.0f - vertex.texCoords[1], 0};
            face.mIndices[k] = corner;
        }
    }
    return mesh;
}

} // namespace

std::unique_ptr<aiScene> BuildScene(const HostModel& model, const ExportOptions& common,
                                    bool plainNames, const std::vector<std::string>& textureFiles)
{
    const SceneOptions options{common, plainNames};
    CheckExportable(model);

    // Parts are hung into the scene as soon as they exist, so that it frees them on any way out.
    auto scene = std::make_unique<aiScene>();
    scene->mRootNode = new aiNode(ExportName(FileNameToUtf8(common.rootName), options));
    aiNode* root = scene->mRootNode;
    if (!model.meshes.empty())
        root->mChildren = new aiNode*[model.meshes.size()];
    std::size_t meshCount = 0;
    for (const HostMesh& host : model.meshes)
        meshCount += host.triangles.empty() ? 0 : 1;
    if (meshCount > 0)
        scene->mMeshes = new aiMesh*[meshCount];
    // Room for each host material and one plain material for meshes that name none.
    scene->mMaterials = new aiMaterial*[model.materials.size() + 1];
    for (std::size_t m = 0; m < model.materials.size(); ++m)
        scene->mMaterials[scene->mNumMaterials++] = MakeMaterial(
            model.materials[m], m < textureFiles.size() ? textureFiles[m] : "", options);
    const unsigned plainIndex = scene->mNumMaterials;
    bool needsPlain = model.materials.empty();

    for (const HostMesh& host : model.meshes)
    {
        auto* node = new aiNode(ExportName(BytesToUtf8(host.name), options));
        node->mParent = root;
        root->mChildren[root->mNumChildren++] = node;
        if (host.triangles.empty())
            continue;
        unsigned materialIndex = plainIndex;
        if (host.materialIndex >= 0 &&
            static_cast<std::size_t>(host.materialIndex) < model.materials.size())
            materialIndex = static_cast<unsigned>(host.materialIndex);
        else
            needsPlain = true;
        node->mMeshes = new unsigned[1]{scene->mNumMeshes};
        node->mNumMeshes = 1;
        scene->mMeshes[scene->mNumMeshes++] = MakeMesh(host, materialIndex, options);
    }
    if (needsPlain)
        scene->mMaterials[scene->mNumMaterials++] = MakeDefaultMaterial();
    return scene;
}
