/*
 * Turns a pieces model into a glTF document held in memory, together with the warnings met on the
 * way. The checks that need no document come first, then the buffer is reserved at its estimated
 * size, and only then are materials, joints, sockets, skinned meshes and clips added. Nodes and
 * names share one order, the model's nodes, its sockets, its pieces, so a position in the name
 * list is also the index of the glTF node. That holds only while the skeleton is added to an empty
 * node list and the sockets and pieces follow in that order.
 */
#include "tools/abcimport/animated/AnimatedExport.h"

#include "tools/abcimport/animated/AnimationClips.h"
#include "tools/abcimport/animated/PiecesClips.h"
#include "tools/abcimport/animated/PiecesMeshes.h"
#include "tools/abcimport/animated/PiecesSkeleton.h"
#include "tools/abcimport/gltf/GltfExport.h"
#include "tools/abcimport/output/ExportResult.h"
#include "tools/abcimport/output/NameText.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{

// The most joints a skin's JOINTS_0 of unsigned shorts can name.
constexpr std::size_t kMaxJoints = 65536;

std::string Text(const AbcString& text)
{
    return BytesToUtf8(text.text.GetString());
}

// Joints, then sockets, then the meshes' nodes: a reader that finds a part by name takes the right
// one, so a name used before, or none, gets a number.
void MakeNamesUnique(std::vector<std::string>& names, Warnings& warnings)
{
    // Holds the names as they came, later ones included, so that a made-up name cannot take one
    // that a later entry still has. The names "a", "a", "a_2" become "a", "a_3", "a_2": the second
    // "a" passes over "a_2" because the third entry owns it.
    const std::set<std::string> used(names.begin(), names.end());
    std::set<std::string> taken;
    for (std::string& name : names)
    {
        if (!name.empty() && taken.insert(name).second)
            continue;
        // A nameless entry tries plain "node" first and gets a number only when that is in use. A
        // repeated name is in `used` itself, so its search goes straight on to "_2".
        const std::string base = name.empty() ? "node" : name;
        std::string unique = base;
        for (int n = 2; used.count(unique) || taken.count(unique); ++n)
            unique = base + "_" + std::to_string(n);
        // Pushed before the name is overwritten, since the warning carries the old name as well as
        // the new one.
        warnings.push_back({WarningKind::SkinPartRenamed, name, 0, 0, unique});
        name = unique;
        taken.insert(unique);
    }
}

std::vector<std::string> NodeNames(const CAbcPiecesModel& model, Warnings& warnings)
{
    std::vector<std::string> names;
    for (const AbcPiecesNode& node : model.m_nodes)
        names.push_back(Text(node.name));
    for (const AbcPiecesSocket& socket : model.m_sockets)
        names.push_back(Text(socket.name));
    for (const AbcPiecesPiece& piece : model.m_pieces)
        names.push_back(Text(piece.name));
    MakeNamesUnique(names, warnings);
    return names;
}

// The animations to write, as indices of the file's list.
std::vector<std::size_t> ChosenAnimations(const CAbcPiecesModel& model,
                                          const ExportOptions& options, Warnings& warnings)
{
    // One entry per animation in the file's order, so the indices that come back can be used on
    // m_animations directly. The name goes in as the file's bytes, not through Text as the node
    // names do.
    std::vector<AnimationEntry> entries;
    for (const AbcPiecesAnimation& animation : model.m_animations)
        entries.push_back({animation.name.text.GetString(), animation.keys.size()});
    return ChooseAnimations(entries, options.animations, AbcFamily::Pieces, warnings);
}

// Expects a document without nodes: model node i becomes glTF node i, and the children lists and
// the skin's joints use the model's indices unchanged.
void AddSkeleton(gltf::Document& document, const CAbcPiecesModel& model,
                 const std::vector<std::string>& names)
{
    const SkinnedSkeleton skeleton = BuildSkeleton(model, names);
    const std::size_t count = model.m_nodes.size();
    gltf::Skin skin;
    for (std::size_t i = 0; i < count; ++i)
    {
        gltf::Node& node = document.nodes.emplace_back();
        node.name = names[i];
        node.translation = skeleton.rest[i].translation;
        node.rotation = skeleton.rest[i].rotation;
        node.scale = skeleton.rest[i].scale;
        // The parent's glTF node must exist by now, which the depth-first order of the model's
        // nodes ensures. A negative parent marks a root, which is attached to nothing here.
        if (const int parent = model.m_nodes[i].parent; parent >= 0)
            document.nodes[static_cast<std::size_t>(parent)].children.push_back(
                static_cast<int>(i));
        skin.joints.push_back(static_cast<int>(i));
    }
    // The matrices go into one view without gaps, in the order of skin.joints, because glTF pairs
    // a matrix with its joint by position alone.
    const std::size_t begin = document.BeginView();
    for (const auto& matrix : skeleton.inverseBind)
        document.Put(std::span<const float>(matrix));
    skin.inverseBindMatrices =
        document.AddFloatAccessor(document.EndView(begin, gltf::BufferTarget::kNone), count,
                                  gltf::AccessorType::kMat4, false);
    skin.skeleton = 0;
    document.skins.push_back(std::move(skin));
}

// A socket hangs on its node with the transform it has relative to it, converted like a key.
void AddSockets(gltf::Document& document, const CAbcPiecesModel& model,
                const std::vector<std::string>& names)
{
    for (std::size_t s = 0; s < model.m_sockets.size(); ++s)
    {
        const AbcPiecesSocket& socket = model.m_sockets[s];
        // Index of the socket in `names` and of its node in the document alike; with 20 model
        // nodes, socket 3 is entry 23. This needs the joints, and nothing else, to have been added
        // before the first socket.
        const std::size_t at = model.m_nodes.size() + s;
        const float values[] = {socket.position.x, socket.position.y, socket.position.z,
                                socket.rotation.x, socket.rotation.y, socket.rotation.z,
                                socket.rotation.w};
        // The values are tested as the file gives them, before the conversion, so that the message
        // can name the socket at fault.
        for (const float value : values)
        {
            if (!std::isfinite(value))
                throw CExportError("the socket \"" + names[at] +
                                   "\" holds a value that is not a finite number");
        }
        const SkinnedKey key = ConvertedKey(socket.position, socket.rotation);
        gltf::Node& node = document.nodes.emplace_back();
        node.name = names[at];
        node.translation = key.translation;
        node.rotation = key.rotation;
        // The parent is looked up by index after the new node is in place, since emplace_back may
        // move the nodes and leave an earlier reference dangling.
        document.nodes[socket.node].children.push_back(static_cast<int>(at));
    }
}

} // namespace

AnimatedScene BuildPiecesScene(const CAbcPiecesModel& model, std::uint32_t lod,
                               const HostModel& levelImport, const ExportOptions& options)
{
    AnimatedScene result;
    if (model.m_nodes.size() > kMaxJoints)
        throw CExportError("the model has " + std::to_string(model.m_nodes.size()) +
                           " nodes; a glTF skin names at most " + std::to_string(kMaxJoints));
    CheckExportable(levelImport);
    const std::vector<std::string> names = NodeNames(model, result.warnings);
    const std::vector<std::size_t> chosen = ChosenAnimations(model, options, result.warnings);
    // A chosen animation with a bad key ends the export here, before the buffer is reserved or any
    // part of the document is built. Animations that were not chosen are not looked at.
    for (const std::size_t a : chosen)
        CheckKeysFinite(model.m_animations[a], names);

    gltf::Document& document = result.document;
    // The mesh bound, plus one inverse bind matrix of 16 floats for each node: 64 bytes, so 1280
    // for 20 nodes. The clips are added below and the pictures in the call that reserves. A new
    // kind of data written to the buffer needs its share in this sum.
    std::size_t bytes =
        SkinnedMeshBytes(model, lod) + model.m_nodes.size() * 16 * sizeof(float) + 3;
    for (const std::size_t a : chosen)
        bytes += SkinnedClipBytes(model.m_animations[a], model.m_nodes.size());
    document.ReserveBuffer(bytes + GltfPictureBytes(options.pictures));
    AddGltfMaterials(document, levelImport, options.textureFolder, options.pictures);
    document.scene = 0;
    // The scene starts with node 0 as a root before that node exists; AddSkeleton must therefore
    // be the first to add nodes. The pieces' nodes join the list of roots further down.
    document.scenes.push_back({FileNameToUtf8(options.rootName), {0}});

    AddSkeleton(document, model, names);
    AddSockets(document, model, names);
    // The pieces' names are the tail of the list. With 20 nodes, 3 sockets and 5 pieces they are
    // entries 23 to 27, already made unique against the others.
    const std::vector<std::string> pieceNames(
        names.end() - static_cast<std::ptrdiff_t>(model.m_pieces.size()), names.end());
    const std::vector<int> meshes = AddSkinnedMeshes(document, model, lod, levelImport, pieceNames,
                                                     options.recomputeNormals, result.warnings);
    // Skinned meshes stand at the scene's root without a transform: glTF places them by the joints
    // alone.
    for (std::size_t p = 0; p < meshes.size(); ++p)
    {
        gltf::Node& node = document.nodes.emplace_back();
        node.name = pieceNames[p];
        node.mesh = meshes[p];
        // A piece without triangles has mesh -1 and still gets its named node, but no skin, as
        // glTF allows a skin only on a node that has a mesh.
        node.skin = meshes[p] < 0 ? -1 : 0;
        document.scenes[0].nodes.push_back(static_cast<int>(document.nodes.size() - 1));
    }
    for (const std::size_t a : chosen)
        AddSkinnedClip(document, model.m_animations[a], model.m_nodes.size(), result.warnings);
    // Runs after the loop so that it sees every clip of the document at once.
    NameClipsApart(document, result.warnings);
    return result;
}
