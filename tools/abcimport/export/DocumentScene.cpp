/*
 * Turns a glTF document held in memory into an assimp scene and has that scene written in the
 * requested format. Accessor data is first unpacked to plain floats, from which materials, meshes
 * with bones, nodes and animations are built. One build state is passed through all the steps, and
 * their order matters: node names come first because bones, nodes and channels share them, and
 * meshes come before nodes because nodes refer to them by number. Morph targets are only counted
 * along the way, for a single warning at the end.
 */
#include "tools/abcimport/export/DocumentScene.h"

#include "tools/abcimport/export/SceneFileWriter.h"
#include "tools/abcimport/export/SceneScale.h"
#include "tools/abcimport/output/NameText.h"

#include <assimp/material.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

// The export library's scene owns its parts through raw arrays and pointers and frees them with
// delete and delete[]; everything handed to it is therefore allocated with new, and hung into the
// scene as soon as it exists, so that the scene frees it on any way out.

namespace
{

// The values of an accessor as floats, `width` per element; integers as they are, unsigned.
std::vector<float> Values(const gltf::Document& document, int index)
{
    // A negative index stands for an absent accessor and gives an empty list. Callers rely on
    // this: they compare list sizes instead of asking whether an attribute exists.
    if (index < 0)
        return {};
    const gltf::Accessor& accessor = document.accessors[static_cast<std::size_t>(index)];
    const gltf::BufferView& view =
        document.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    const auto width = static_cast<std::size_t>(gltf::ComponentCount(accessor.type));
    // The size of one component in bytes; whatever is neither a byte nor a short takes 4, which
    // covers unsigned int and float.
    const std::size_t size = accessor.componentType == gltf::ComponentType::kUnsignedByte    ? 1
                             : accessor.componentType == gltf::ComponentType::kUnsignedShort ? 2
                                                                                             : 4;
    // A stride of 0 means the elements lie back to back, so three floats per element give 3 * 4 =
    // 12 bytes. In an interleaved view the given stride steps over the other attributes.
    const std::size_t stride = view.byteStride ? view.byteStride : width * size;
    const std::uint8_t* first = document.buffer.data() + view.byteOffset + accessor.byteOffset;
    std::vector<float> values;
    values.reserve(accessor.count * width);
    for (std::size_t i = 0; i < accessor.count; ++i)
    {
        for (std::size_t c = 0; c < width; ++c)
        {
            const std::uint8_t* at = first + i * stride + c * size;
            switch (accessor.componentType)
            {
            case gltf::ComponentType::kUnsignedByte:
                values.push_back(*at);
                break;
            case gltf::ComponentType::kUnsignedShort:
            {
                // Copied rather than read through a cast pointer, since the buffer is plain bytes
                // and nothing here ensures that the address is aligned for the wider type. The
                // same holds for the two cases below.
                std::uint16_t value;
                std::memcpy(&value, at, sizeof value);
                values.push_back(value);
                break;
            }
            case gltf::ComponentType::kUnsignedInt:
            {
                std::uint32_t value;
                std::memcpy(&value, at, sizeof value);
                // A float holds whole numbers exactly up to 16,777,216, so vertex indices up to
                // that come back unchanged when they are cast to integers again.
                values.push_back(static_cast<float>(value));
                break;
            }
            case gltf::ComponentType::kFloat:
            {
                float value;
                std::memcpy(&value, at, sizeof value);
                values.push_back(value);
                break;
            }
            }
        }
    }
    return values;
}

// Gives the accessor index of a named attribute, or -1, which Values turns into an empty list; the
// two calls can therefore be nested without a check between them.
int AttributeOf(const gltf::Attributes& attributes, const char* semantic)
{
    for (const gltf::Attribute& attribute : attributes)
    {
        if (attribute.semantic == semantic)
            return attribute.accessor;
    }
    return -1;
}

// glTF's matrices are column-major, the library's row-major.
aiMatrix4x4 MatrixOf(const float* m)
{
    // The arguments go in row by row, so each row picks every fourth float. A translation, held in
    // m[12] to m[14], ends up as the last entry of the first three rows.
    return aiMatrix4x4(m[0], m[4], m[8], m[12], m[1], m[5], m[9], m[13], m[2], m[6], m[10], m[14],
                       m[3], m[7], m[11], m[15]);
}

aiMatrix4x4 TransformOf(const gltf::Node& node)
{
    // A part that the node leaves out takes its neutral value, so a node with none of the three
    // gets the identity matrix.
    const auto t = node.translation.value_or(std::array<float, 3>{0, 0, 0});
    const auto r = node.rotation.value_or(std::array<float, 4>{0, 0, 0, 1});
    const auto s = node.scale.value_or(std::array<float, 3>{1, 1, 1});
    // glTF stores a quaternion as x, y, z, w, while aiQuaternion takes w first, hence r[3] in
    // front.
    return aiMatrix4x4(aiVector3D(s[0], s[1], s[2]), aiQuaternion(r[3], r[0], r[1], r[2]),
                       aiVector3D(t[0], t[1], t[2]));
}

// The state shared by the steps of one conversion. It holds references, so the document and the
// scene must outlive it, and SceneOfDocument fills it by position, so the order of the members
// matters.
struct Build
{
    const gltf::Document& document;
    bool plainNames;
    aiScene& scene;
    // Indexed by glTF node. Bones and animation channels find their node by name alone in the
    // library's scene, so all three must take the name from here.
    std::vector<std::string> nodeNames; // as written
    // The library's meshes of each glTF mesh, in order.
    std::vector<std::vector<unsigned>> meshesOf;
    // Counts glTF meshes, not primitives: a mesh with three morphed primitives adds 1.
    std::size_t morphedMeshes = 0;

    std::string Name(const std::string& utf8) const { return plainNames ? PlainName(utf8) : utf8; }
};

aiMaterial* MakeMaterial(const Build& build, const gltf::Material& material)
{
    auto* made = new aiMaterial;
    const aiString name(build.Name(material.name));
    made->AddProperty(&name, AI_MATKEY_NAME);
    const auto& c = material.baseColorFactor;
    const aiColor3D diffuse(c[0], c[1], c[2]);
    made->AddProperty(&diffuse, 1, AI_MATKEY_COLOR_DIFFUSE);
    // The fourth component of the base colour is its alpha, which the library keeps apart from the
    // colour, as opacity.
    made->AddProperty(&c[3], 1, AI_MATKEY_OPACITY);
    // A texture that names its file keeps it; pictures held in the buffer stay the glTF's.
    if (material.baseColorTexture >= 0)
    {
        const gltf::Texture& texture =
            build.document.textures[static_cast<std::size_t>(material.baseColorTexture)];
        if (texture.source >= 0 &&
            !build.document.images[static_cast<std::size_t>(texture.source)].uri.empty())
        {
            const aiString file(
                build.document.images[static_cast<std::size_t>(texture.source)].uri);
            made->AddProperty(&file, AI_MATKEY_TEXTURE_DIFFUSE(0));
        }
    }
    return made;
}

// The bones of a skinned primitive: one per joint that moves a vertex, with its weights.
void AddBones(Build& build, aiMesh& mesh, const gltf::Primitive& primitive, const gltf::Skin& skin)
{
    const std::vector<float> joints =
        Values(build.document, AttributeOf(primitive.attributes, "JOINTS_0"));
    const std::vector<float> weights =
        Values(build.document, AttributeOf(primitive.attributes, "WEIGHTS_0"));
    const std::vector<float> inverseBinds = Values(build.document, skin.inverseBindMatrices);
    std::map<std::size_t, std::vector<aiVertexWeight>> byJoint;
    // Both lists are flat, four entries to a vertex, so entry 9 is the second influence of vertex
    // 9 / 4 = 2. The double bound stops at the shorter list, and an unskinned primitive yields
    // nothing.
    for (std::size_t i = 0; i < joints.size() && i < weights.size(); ++i)
    {
        // Unused influence slots carry a weight of 0. Skipping them keeps a joint that only fills
        // such slots from becoming a bone.
        if (weights[i] > 0)
            byJoint[static_cast<std::size_t>(joints[i])].push_back(
                {static_cast<unsigned>(i / 4), weights[i]});
    }
    if (byJoint.empty())
        return;
    mesh.mBones = new aiBone*[byJoint.size()];
    for (const auto& [joint, list] : byJoint)
    {
        auto* bone = new aiBone;
        // The count goes up as each bone is hung in, so the mesh never claims a slot of the array
        // that has not been set yet.
        mesh.mBones[mesh.mNumBones++] = bone;
        // The joint number in the vertex data is a position in the skin's joint list, not a node
        // index; the list leads to the node whose name the bone must carry.
        const auto node = static_cast<std::size_t>(skin.joints[joint]);
        bone->mName = aiString(build.nodeNames[node]);
        // Joint 2 reads floats 32 to 47 and so needs at least 48. Without a matrix for the joint
        // the offset stays the identity, which is also glTF's meaning when a skin has no inverse
        // bind matrices.
        if (16 * (joint + 1) <= inverseBinds.size())
            bone->mOffsetMatrix = MatrixOf(inverseBinds.data() + 16 * joint);
        bone->mWeights = new aiVertexWeight[list.size()];
        bone->mNumWeights = static_cast<unsigned>(list.size());
        std::copy(list.begin(), list.end(), bone->mWeights);
    }
}

// Builds one library mesh from one glTF primitive, since a library mesh has a single material. The
// caller hangs the result into the scene.
aiMesh* MakeMesh(Build& build, const gltf::Mesh& source, const gltf::Primitive& primitive,
                 const gltf::Skin* skin)
{
    auto* mesh = new aiMesh;
    mesh->mName = aiString(build.Name(source.name));
    // A primitive without a material takes number 0, which exists in any case because
    // SceneOfDocument adds a default material when the document has none.
    mesh->mMaterialIndex = primitive.material >= 0 ? static_cast<unsigned>(primitive.material) : 0;
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    const std::vector<float> positions =
        Values(build.document, AttributeOf(primitive.attributes, "POSITION"));
    const std::vector<float> normals =
        Values(build.document, AttributeOf(primitive.attributes, "NORMAL"));
    const std::vector<float> texCoords =
        Values(build.document, AttributeOf(primitive.attributes, "TEXCOORD_0"));
    const auto count = static_cast<unsigned>(positions.size() / 3);
    mesh->mNumVertices = count;
    mesh->mVertices = new aiVector3D[count];
    for (unsigned v = 0; v < count; ++v)
        mesh->mVertices[v] = {positions[3 * v], positions[3 * v + 1], positions[3 * v + 2]};
    // Normals are taken over only when there is one for each position; otherwise the pointer stays
    // null, which tells the library that the mesh has none.
    if (normals.size() == positions.size())
    {
        mesh->mNormals = new aiVector3D[count];
        for (unsigned v = 0; v < count; ++v)
            mesh->mNormals[v] = {normals[3 * v], normals[3 * v + 1], normals[3 * v + 2]};
    }
    if (texCoords.size() == 2 * count)
    {
        // glTF's v runs down the picture, the library's up.
        mesh->mTextureCoords[0] = new aiVector3D[count];
        // Two components mark the coordinates as flat u and v; the third value set below is only
        // filler.
        mesh->mNumUVComponents[0] = 2;
        for (unsigned v = 0; v < count; ++v)
            mesh->mTextureCoords[0][v] = {texCoords[2 * v], 1.0f - texCoords[2 * v + 1], 0};
    }
    const std::vector<float> indices = Values(build.document, primitive.indices);
    // Three indices make a face, so 36 indices give 12 triangles. They count from the start of
    // this primitive's own vertices, which is why they need no offset although each primitive
    // becomes a separate mesh.
    mesh->mNumFaces = static_cast<unsigned>(indices.size() / 3);
    mesh->mFaces = new aiFace[mesh->mNumFaces];
    for (unsigned f = 0; f < mesh->mNumFaces; ++f)
    {
        aiFace& face = mesh->mFaces[f];
        face.mNumIndices = 3;
        face.mIndices = new unsigned[3];
        for (unsigned k = 0; k < 3; ++k)
            face.mIndices[k] = static_cast<unsigned>(indices[3 * f + k]);
    }
    if (skin)
        AddBones(build, *mesh, primitive, *skin);
    return mesh;
}

void AddMeshes(Build& build)
{
    const gltf::Document& document = build.document;
    // The skin of each mesh, from the nodes that hold it.
    std::vector<int> skinOf(document.meshes.size(), -1);
    // In glTF the skin belongs to the node, but here bones belong to the mesh, so the link is
    // turned round. Where several nodes hold one mesh, the last of them decides.
    for (const gltf::Node& node : document.nodes)
    {
        if (node.mesh >= 0)
            skinOf[static_cast<std::size_t>(node.mesh)] = node.skin;
    }
    std::size_t total = 0;
    for (const gltf::Mesh& mesh : document.meshes)
        total += mesh.primitives.size();
    // The array is sized for all primitives up front, as a mesh's number is its position in it.
    // Without primitives the pointer stays null.
    if (total > 0)
        build.scene.mMeshes = new aiMesh*[total];
    build.meshesOf.resize(document.meshes.size());
    for (std::size_t m = 0; m < document.meshes.size(); ++m)
    {
        const gltf::Skin* skin =
            skinOf[m] >= 0 ? &document.skins[static_cast<std::size_t>(skinOf[m])] : nullptr;
        bool morphed = false;
        for (const gltf::Primitive& primitive : document.meshes[m].primitives)
        {
            morphed |= !primitive.targets.empty();
            // Notes the number that the next mesh will get, so it must come before the count goes
            // up. Meshes with two primitives and one primitive give the lists {0, 1} and {2}.
            build.meshesOf[m].push_back(build.scene.mNumMeshes);
            build.scene.mMeshes[build.scene.mNumMeshes++] =
                MakeMesh(build, document.meshes[m], primitive, skin);
        }
        build.morphedMeshes += morphed ? 1 : 0;
    }
}

// Fills a node that already hangs in the tree, then its children, depth first. AddMeshes must have
// run, and the children must form a tree, since a cycle would never end.
void FillNode(Build& build, aiNode& made, std::size_t index)
{
    const gltf::Node& node = build.document.nodes[index];
    made.mTransformation = TransformOf(node);
    if (node.mesh >= 0)
    {
        // A glTF node holds one mesh, but that may have become several library meshes, and the
        // node lists them all. Nodes sharing a mesh list the same numbers, so no vertices are
        // copied.
        const std::vector<unsigned>& meshes = build.meshesOf[static_cast<std::size_t>(node.mesh)];
        made.mMeshes = new unsigned[meshes.size()];
        made.mNumMeshes = static_cast<unsigned>(meshes.size());
        std::copy(meshes.begin(), meshes.end(), made.mMeshes);
    }
    if (node.children.empty())
        return;
    made.mChildren = new aiNode*[node.children.size()];
    for (const int child : node.children)
    {
        auto* added = new aiNode(build.nodeNames[static_cast<std::size_t>(child)]);
        added->mParent = &made;
        // The child is hung in before its own children are built, so the growing branch already
        // belongs to the scene.
        made.mChildren[made.mNumChildren++] = added;
        FillNode(build, *added, static_cast<std::size_t>(child));
    }
}

// Gathers the clip's separate translation and rotation channels for one node into the single
// channel the library wants. It relies on glTF's rule that a clip targets each path of a node at
// most once. `lastTick` is raised, never lowered, so across calls it becomes the clip's length.
aiNodeAnim* MakeChannel(const Build& build, const gltf::Animation& clip, int node, double& lastTick)
{
    auto* channel = new aiNodeAnim;
    channel->mNodeName = aiString(build.nodeNames[static_cast<std::size_t>(node)]);
    std::vector<float> times;
    for (const gltf::AnimationChannel& source : clip.channels)
    {
        if (source.node != node || source.path == gltf::TargetPath::kWeights)
            continue;
        const gltf::AnimationSampler& sampler =
            clip.samplers[static_cast<std::size_t>(source.sampler)];
        // Kept beyond the loop because the scale keys below reuse the times of the last channel
        // read.
        times = Values(build.document, sampler.input);
        const std::vector<float> values = Values(build.document, sampler.output);
        const auto keys = static_cast<unsigned>(times.size());
        for (const float time : times)
            lastTick = std::max(lastTick, time * kSceneTicksPerSecond);
        // Keys are made only when there is one vector per time. A cubic spline's output has three
        // per key, so 10 times come with 90 floats instead of 30 and give no position keys.
        if (source.path == gltf::TargetPath::kTranslation && values.size() == 3 * times.size())
        {
            channel->mPositionKeys = new aiVectorKey[keys];
            channel->mNumPositionKeys = keys;
            for (unsigned k = 0; k < keys; ++k)
                channel->mPositionKeys[k] = {
                    times[k] * kSceneTicksPerSecond,
                    aiVector3D(values[3 * k], values[3 * k + 1], values[3 * k + 2])};
        }
        else if (source.path == gltf::TargetPath::kRotation && values.size() == 4 * times.size())
        {
            // As in the node transforms, w is stored last in glTF and is passed first here.
            channel->mRotationKeys = new aiQuatKey[keys];
            channel->mNumRotationKeys = keys;
            for (unsigned k = 0; k < keys; ++k)
                channel->mRotationKeys[k] = {times[k] * kSceneTicksPerSecond,
                                             aiQuaternion(values[4 * k + 3], values[4 * k],
                                                          values[4 * k + 1], values[4 * k + 2])};
        }
    }
    // Readers take a channel without scale keys as a scale of 0: each key gets the node's scale.
    const auto s = build.document.nodes[static_cast<std::size_t>(node)].scale.value_or(
        std::array<float, 3>{1, 1, 1});
    // At least one key is made. Times of 0, 0.5 and 1 give three equal scale keys at those ticks;
    // without any times, a single key at tick 0 carries the scale.
    const auto keys = static_cast<unsigned>(std::max<std::size_t>(times.size(), 1));
    channel->mScalingKeys = new aiVectorKey[keys];
    channel->mNumScalingKeys = keys;
    for (unsigned k = 0; k < keys; ++k)
        channel->mScalingKeys[k] = {times.empty() ? 0.0 : times[k] * kSceneTicksPerSecond,
                                    aiVector3D(s[0], s[1], s[2])};
    return channel;
}

void AddAnimations(Build& build)
{
    const gltf::Document& document = build.document;
    if (document.animations.empty())
        return;
    build.scene.mAnimations = new aiAnimation*[document.animations.size()];
    for (const gltf::Animation& clip : document.animations)
    {
        auto* animation = new aiAnimation;
        build.scene.mAnimations[build.scene.mNumAnimations++] = animation;
        animation->mName = aiString(build.Name(clip.name));
        animation->mTicksPerSecond = kSceneTicksPerSecond;
        // One channel per node that the clip moves, in node order.
        std::vector<int> nodes;
        // Several channels may move one node, so each node is taken once, where it first appears:
        // channels for nodes 4, 2, 4 give the list 4, 2. Morph weights are passed over, as the
        // scene has no place for them.
        for (const gltf::AnimationChannel& channel : clip.channels)
        {
            if (channel.path != gltf::TargetPath::kWeights &&
                std::find(nodes.begin(), nodes.end(), channel.node) == nodes.end())
                nodes.push_back(channel.node);
        }
        // A clip that moves no node, such as one with morph weights only, keeps its place and name
        // in the scene but gets no channels.
        if (nodes.empty())
            continue;
        animation->mChannels = new aiNodeAnim*[nodes.size()];
        double lastTick = 0;
        for (const int node : nodes)
            animation->mChannels[animation->mNumChannels++] =
                MakeChannel(build, clip, node, lastTick);
        // The latest key time over all channels of the clip, known only once every one of them has
        // been made.
        animation->mDuration = lastTick;
    }
}

} // namespace

std::unique_ptr<aiScene> SceneOfDocument(const gltf::Document& document,
                                         const std::string& rootName, const ExportFormat& format,
                                         Warnings& warnings)
{
    auto scene = std::make_unique<aiScene>();
    Build build{document, !format.anyName, *scene, {}, {}, 0};
    // Must be complete before any mesh is built, because a bone may name any node of the document.
    for (const gltf::Node& node : document.nodes)
        build.nodeNames.push_back(build.Name(node.name));

    // Room for at least one, so that the default material below has a slot when the document
    // brings none.
    scene->mMaterials = new aiMaterial*[std::max<std::size_t>(document.materials.size(), 1)];
    for (const gltf::Material& material : document.materials)
        scene->mMaterials[scene->mNumMaterials++] = MakeMaterial(build, material);
    if (scene->mNumMaterials == 0)
        scene->mMaterials[scene->mNumMaterials++] = MakeMaterial(build, gltf::Material{"Default"});

    AddMeshes(build);
    // Only the document's first scene is carried over; nodes that it does not reach appear nowhere
    // in the tree. Without a scene the root is left with no children.
    const std::vector<int> roots =
        document.scenes.empty() ? std::vector<int>{} : document.scenes[0].nodes;
    // The scene's own root is the file's root to the writers (the FBX writer drops its transform),
    // so the document's roots hang below one: named after the model when there are several, as
    // the static export's, and as FBX readers name it when there is one, which has the name.
    scene->mRootNode =
        new aiNode(roots.size() == 1 ? "RootNode" : build.Name(FileNameToUtf8(rootName)));
    aiNode& root = *scene->mRootNode;
    root.mChildren = new aiNode*[std::max<std::size_t>(roots.size(), 1)];
    for (const int index : roots)
    {
        auto* added = new aiNode(build.nodeNames[static_cast<std::size_t>(index)]);
        added->mParent = &root;
        root.mChildren[root.mNumChildren++] = added;
        FillNode(build, *added, static_cast<std::size_t>(index));
    }
    AddAnimations(build);
    // One warning covers the whole document and carries the number of meshes concerned.
    if (build.morphedMeshes > 0)
        warnings.push_back(
            {WarningKind::MorphTargetsLeftOut, std::string(format.name), 0, build.morphedMeshes});
    return scene;
}

ExportResult WriteDocumentScene(const gltf::Document& document, const ExportFormat& format,
                                const std::string& path, const ExportOptions& options,
                                Warnings& warnings)
{
    const std::unique_ptr<aiScene> scene =
        SceneOfDocument(document, options.rootName, format, warnings);
    // Scaling runs on the finished scene, so the building steps above work in the document's own
    // units throughout. A factor of 1 skips the pass.
    if (options.scale != 1)
        ScaleScene(*scene, options.scale);
    return WriteSceneFile(*scene, format, path);
}
