/*
 * Builds the file's model from a host model in a fixed order of steps. RunExport takes the
 * snapshot, splits its comment, reads the carried block and hands all of it to ExportBuild, whose
 * Nodes, Pieces, Animations, Rest and Header must run in that order because each reads what
 * earlier ones left in the shared model, node tree and carried match. Carried values are looked up
 * by name, and defaults stand in where a name is not found. The first three steps can refuse,
 * which ends the export without a model; the last two only add data and warnings.
 */
#include "export/RunExport.h"

#include "export/CarriedNodes.h"
#include "export/ExportAnimations.h"
#include "export/ExportComment.h"
#include "export/ExportMath.h"
#include "export/ExportNodes.h"
#include "export/ExportPieces.h"
#include "export/HostSnapshot.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <set>
#include <string_view>

namespace
{

// The most that any one matrix element may differ for a carried bind to replace the computed one.
constexpr double kCarriedBindTolerance = 1e-4;
// For an animation whose carried binding is absent or holds no interpolation time.
constexpr std::uint32_t kDefaultInterpolationMs = 200;
constexpr std::uint32_t kAnimationUnknown = 0xFFFFFFFF;

// The length field has 16 bits, so the text is cut to 65535 bytes before the cast. A text of 70000
// bytes keeps its first 65535; without the cut its length would wrap to 4464.
AbcString MakeString(std::string_view text)
{
    const std::string_view kept = text.substr(0, 0xFFFF);
    return {static_cast<std::uint16_t>(kept.size()), CString(kept)};
}

std::string_view TextOf(const AbcString& s)
{
    return s.text.Bytes();
}

// Returns false in every case, so that a failing step can set the outcome and leave in one
// statement.
bool Refuse(ExportOutcome& outcome, ExportStatus status, std::string problem)
{
    outcome.status = status;
    outcome.problem = std::move(problem);
    return false;
}

// The comparison is negated so that a NaN in either matrix counts as a mismatch; a plain
// greater-than test would let it through.
bool Within(const CarriedMatrix& a, const CarriedMatrix& b, double tolerance)
{
    for (std::size_t i = 0; i < 16; ++i)
        if (!(std::fabs(static_cast<double>(a[i]) - b[i]) <= tolerance))
            return false;
    return true;
}

// The first item whose `field` equals `value`, or null. With duplicate names the first one wins.
// The pointer goes into `items`, so it holds only while that vector is unchanged.
template <class Item, class Key>
const Item* Find(const std::vector<Item>& items, Key Item::*field, const std::string& value)
{
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const Item& item) { return item.*field == value; });
    return found != items.end() ? &*found : nullptr;
}

// No translation and no rotation, for a node that has no carried transform.
AbcTransform Identity()
{
    return {Vec3{}, Quaternion{0, 0, 0, 1}};
}

// The exported model as it is put together, with what the later steps need of the earlier ones.
class ExportBuild
{
public:
    ExportBuild(const HostSnapshot& snapshot, const CarriedModel& carried, ExportOutcome& outcome)
        : m_snapshot(snapshot), m_carried(carried), m_outcome(outcome),
          m_model(std::make_unique<CAbcPiecesModel>())
    {
    }

    bool Nodes();
    bool Pieces();
    bool Animations(const CommentParts& comment);
    void Rest();
    void Header();
    // Leaves the build without a model, so it has to be the last call.
    std::unique_ptr<CAbcPiecesModel> Take() { return std::move(m_model); }

private:
    // The zero is the comment line, which these warnings do not have.
    void Warn(WarningKind kind, std::string subject, std::uint64_t count = 0)
    {
        m_outcome.warnings.push_back({kind, std::move(subject), 0, count});
    }
    std::optional<std::size_t> NodeNamed(const std::string& name) const
    {
        for (std::size_t n = 0; n < m_model->m_nodes.size(); ++n)
            if (TextOf(m_model->m_nodes[n].name) == name)
                return n;
        return std::nullopt;
    }

    // The snapshot, the carried model and the outcome are borrowed and must outlive the build.
    const HostSnapshot& m_snapshot;
    const CarriedModel& m_carried;
    ExportOutcome& m_outcome;
    std::unique_ptr<CAbcPiecesModel> m_model;
    NodeTree m_tree;
    // Stays empty when the model has no joints; Rest then gives the single root the default
    // values.
    CarriedNodeMatch m_match;
    // One per node, in the order of the model's nodes.
    std::vector<RigidTransform> m_inverseBinds;
};

// Makes the nodes in tree order, and for each the inverse of its bind, which Pieces needs. A model
// without joints gets a single node at the identity, so that there is a node 0 for its vertices.
bool ExportBuild::Nodes()
{
    if (!BuildNodeTree(m_snapshot.joints, m_tree, m_outcome))
        return false;
    std::vector<CarriedMatrix> binds;
    if (m_tree.jointOfNode.empty())
    {
        AbcPiecesNode& root = m_model->m_nodes.emplace_back();
        root.name = MakeString("root");
        root.flags = 1;
        binds.push_back(RowMajor(RigidTransform{}));
        std::copy(binds[0].begin(), binds[0].end(), root.bind);
    }
    else
    {
        // Collected in node order, so that entry n of the match belongs to node n.
        std::vector<std::string> names;
        for (const std::size_t j : m_tree.jointOfNode)
            names.push_back(m_snapshot.joints[j].name);
        m_match = MatchCarriedNodes(names, m_carried);
        if (m_match.gone > 0)
            Warn(WarningKind::CarriedNodesGone, {}, m_match.gone);
        for (std::size_t n = 0; n < names.size(); ++n)
        {
            AbcPiecesNode& node = m_model->m_nodes.emplace_back();
            // The name from the match is used, not the joint's own, and the flags below are looked
            // up by that same name.
            const std::string& name = m_match.fullNames[n];
            node.name = MakeString(name);
            node.index = static_cast<std::uint16_t>(n);
            node.parent = m_tree.parent[n];
            node.childCount = m_tree.childCount[n];
            const CarriedNodeFlags* flags =
                Find(m_carried.nodeFlags, &CarriedNodeFlags::node, name);
            // Without carried flags a node that has no parent gets 1 and the others 0.
            node.flags = flags != nullptr ? flags->flags : (node.parent < 0 ? 1 : 0);
            CarriedMatrix bind = RowMajor(Mirrored(m_tree.bind[n]));
            // A node that has not moved gets its carried matrix back exactly, free of the rounding
            // of a trip through the host. With the tolerance of 0.0001, a carried element of
            // 0.50004 against a computed 0.5 is kept; one of 0.5002 makes the whole computed
            // matrix stand.
            if (const std::optional<std::size_t> k = m_match.source[n];
                k && *k < m_carried.bindMatrices.size() &&
                Within(m_carried.bindMatrices[*k], bind, kCarriedBindTolerance))
                bind = m_carried.bindMatrices[*k];
            std::copy(bind.begin(), bind.end(), node.bind);
            binds.push_back(bind);
        }
    }
    // The inverses are taken of the matrices as written, carried ones included, so that what is
    // computed from them agrees with the bind in the file.
    for (std::size_t n = 0; n < binds.size(); ++n)
        if (!InvertAffine(FromRowMajor(binds[n]), m_inverseBinds.emplace_back()))
            return Refuse(m_outcome, ExportStatus::UnusableTransform,
                          "the bind of node \"" + std::string(TextOf(m_model->m_nodes[n].name)) +
                              "\" is not a finite, invertible transform");
    return true;
}

// Makes one piece per mesh, in mesh order. It needs the node lookup and inverse binds that Nodes
// left, and stops at the first mesh that ExportPiece refuses.
bool ExportBuild::Pieces()
{
    PieceSpace space{m_snapshot.jointsRead, m_tree.nodeOfJoint, m_inverseBinds};
    std::size_t carriedUsed = 0;
    for (const SnapshotMesh& mesh : m_snapshot.meshes)
    {
        AbcPiecesPiece& piece = m_model->m_pieces.emplace_back();
        piece.name = MakeString(mesh.name);
        const CarriedMaterial* material =
            mesh.materialIndex >= 0
                ? Find(m_carried.materials, &CarriedMaterial::name, mesh.materialName)
                : nullptr;
        // Without a carried material the host's own index serves as the texture index: 3 stays 3,
        // and the -1 of a mesh without a material becomes 0.
        piece.textureIndex = material != nullptr
                                 ? material->textureIndex
                                 : static_cast<std::uint16_t>(std::max(mesh.materialIndex, 0));
        // Found by mesh name, so two meshes of the same name get the same settings.
        const CarriedPiece* settings = Find(m_carried.pieces, &CarriedPiece::name, mesh.name);
        const CarriedPiece defaults;
        const CarriedPiece& use = settings != nullptr ? *settings : defaults;
        piece.specularPower = use.specularPower;
        piece.specularScale = use.specularScale;
        piece.lodWeight = use.lodWeight;
        if (!ExportPiece(mesh, m_snapshot.joints.size(), space, piece, m_outcome))
            return false;
    }
    // Adds up the carried pieces, and below them the carried materials, that no mesh names now.
    // One warning reports the sum: two such pieces and one such material give 3.
    for (const CarriedPiece& carried : m_carried.pieces)
        carriedUsed += Find(m_snapshot.meshes, &SnapshotMesh::name, carried.name) == nullptr;
    for (const CarriedMaterial& carried : m_carried.materials)
        carriedUsed +=
            Find(m_snapshot.meshes, &SnapshotMesh::materialName, carried.name) == nullptr;
    if (carriedUsed > 0)
        Warn(WarningKind::CarriedPiecesGone, {}, carriedUsed);
    return true;
}

bool ExportBuild::Animations(const CommentParts& comment)
{
    // Without a carried count, every timeline entry is taken as one of the model's own.
    const std::size_t own = m_carried.ownAnimations.value_or(comment.timeline.size());
    const std::vector<AnimationSpan> spans = SpansOf(comment.timeline, own, m_snapshot.totalFrames);
    if (!ExportAnimations(m_snapshot, m_tree, spans, m_model->m_animations, m_outcome))
        return false;

    // Half the rest pose's extent on each axis, for an animation no binding names.
    Vec3 low{}, high{};
    // The first vertex sets both corners. If they started at zero, the box would stretch to the
    // origin: x from 10 to 14 has a half extent of 2, not 7. A model without vertices keeps zero
    // extents.
    bool any = false;
    for (const AbcPiecesPiece& piece : m_model->m_pieces)
        for (const AbcPiecesVertex& v : piece.lods[0].vertices)
        {
            low = any ? Vec3{std::min(low.x, v.position.x), std::min(low.y, v.position.y),
                             std::min(low.z, v.position.z)}
                      : v.position;
            high = any ? Vec3{std::max(high.x, v.position.x), std::max(high.y, v.position.y),
                              std::max(high.z, v.position.z)}
                       : v.position;
            any = true;
        }
    const Vec3 halfExtent = {(high.x - low.x) / 2, (high.y - low.y) / 2, (high.z - low.z) / 2};

    // The first binding block belongs to the model itself. Rest appends one more for each child
    // model, so this one must be added first.
    abc::Array<AbcPiecesAnimBinding>& block = m_model->m_animBindings.emplace_back();
    for (AbcPiecesAnimation& animation : m_model->m_animations)
    {
        const std::string name(TextOf(animation.name));
        const CarriedAnimBinding* binding =
            Find(m_carried.animBindings, &CarriedAnimBinding::animation, name);
        animation.dims = binding != nullptr ? binding->dims : halfExtent;
        // A binding can be there without an interpolation time, so both are tested before the
        // value is read.
        animation.interpolationMs = binding != nullptr && binding->interpolationMs
                                        ? *binding->interpolationMs
                                        : kDefaultInterpolationMs;
        animation.unknown = kAnimationUnknown;
        // A carried string goes to the key of the same animation with exactly the same time; if
        // several fit, the first is taken.
        for (AbcPiecesKey& key : animation.keys)
            for (const CarriedFrameString& text : m_carried.frameStrings)
                if (text.animation == name && text.timeMs == key.timeMs)
                {
                    key.command = MakeString(text.text);
                    break;
                }
        // Every animation gets an entry here, with a zero translation when nothing was carried for
        // it.
        block.push_back(
            {animation.name, animation.dims, binding != nullptr ? binding->translation : Vec3{}});
    }
    return true;
}

// Adds what comes only from the carried model: sockets, weight sets and child models. Their node
// references are translated to the new nodes, so Nodes must have run.
void ExportBuild::Rest()
{
    CAbcPiecesModel& model = *m_model;
    const std::size_t nodes = model.m_nodes.size();
    for (const CarriedSocket& carried : m_carried.sockets)
    {
        // Sockets are carried with the name of their node, since its index may have changed. A
        // socket whose node is gone is left out with a warning.
        const std::optional<std::size_t> node = NodeNamed(carried.node);
        if (!node)
        {
            Warn(WarningKind::SocketNodeGone, carried.name);
            continue;
        }
        model.m_sockets.push_back({static_cast<std::uint32_t>(*node), MakeString(carried.name),
                                   carried.rotation, carried.position});
    }
    for (const std::string& gone : m_match.goneNames)
    {
        // The command string names nodes as words between spaces and semicolons.
        std::string_view rest = m_carried.command;
        while (!rest.empty())
        {
            // Whole words are compared, so a gone node "Arm" is not found in "Arm2". The last word
            // has no separator after it: `end` is then npos, the substring takes all that is left,
            // and the loop ends. The break keeps it to one warning per gone name.
            const std::size_t end = rest.find_first_of(" ;\t\r\n");
            if (rest.substr(0, end) == gone)
            {
                Warn(WarningKind::CommandNodeGone, gone);
                break;
            }
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        }
    }
    // Node-indexed carried values follow their node by name; a new node gets the default.
    auto byNode = [&](const auto& values, auto otherwise)
    {
        // Starts with the default for every node, then copies value k to the node whose carried
        // source is k. If node 2 was carried node 5, it gets values[5]; if fewer than six values
        // were carried, it keeps the default.
        std::vector<decltype(otherwise)> out(nodes, otherwise);
        for (std::size_t n = 0; n < m_match.source.size() && n < nodes; ++n)
            if (const std::optional<std::size_t> k = m_match.source[n]; k && *k < values.size())
                out[n] = values[*k];
        return out;
    };
    for (const CarriedWeightSet& carried : m_carried.weightSets)
    {
        AbcPiecesWeightSet& set = model.m_weightSets.emplace_back();
        set.name = MakeString(carried.name);
        for (const float value : byNode(carried.values, 0.0f))
            set.values.push_back(value);
    }
    // Entry 0 of the child models is the model itself, with an identity transform per node and no
    // file name. Header counts on this when it collects the file names.
    AbcPiecesChildModel& self = model.m_childModels.emplace_back();
    self.id = m_carried.modelId;
    self.transforms.assign(nodes, Identity());
    for (std::size_t c = 0; c < m_carried.childModels.size(); ++c)
    {
        const CarriedChildModel& carried = m_carried.childModels[c];
        AbcPiecesChildModel& child = model.m_childModels.emplace_back();
        child.fileName = MakeString(carried.fileName);
        child.id = carried.id;
        const CarriedRelations* relations =
            Find(m_carried.childRelations, &CarriedRelations::fileName, carried.fileName);
        // A child without carried relations gets an identity transform for each node. byNode
        // returns a vector of its own, so the loop does not depend on the temporary passed in.
        for (const AbcTransform& t :
             byNode(relations != nullptr ? relations->transforms : std::vector<AbcTransform>{},
                    Identity()))
            child.transforms.push_back(t);
        // Added even when the child has no carried bindings, so that the block at each index
        // belongs to the child model at the same index.
        abc::Array<AbcPiecesAnimBinding>& block = model.m_animBindings.emplace_back();
        if (c < m_carried.childAnimBindings.size())
            for (const CarriedAnimBinding& binding : m_carried.childAnimBindings[c])
                block.push_back({MakeString(binding.animation), binding.dims, binding.translation});
    }
    if (m_carried.lodsLeftOut)
        Warn(WarningKind::LodsLeftOut, {}, *m_carried.lodsLeftOut);
}

// Fills in the totals of the finished model, so nothing may be added to it afterwards. The sums
// are added onto the header's fields; a second call would count everything twice.
void ExportBuild::Header()
{
    CAbcPiecesModel& model = *m_model;
    AbcPiecesHeader& header = model.m_header;
    header.version = m_carried.version;
    header.command = MakeString(m_carried.command);
    header.lodCount = 1;
    header.nodeCount = static_cast<std::uint32_t>(model.m_nodes.size());
    header.pieceCount = static_cast<std::uint32_t>(model.m_pieces.size());
    header.childModelCount = static_cast<std::uint32_t>(model.m_childModels.size());
    header.animationCount = static_cast<std::uint32_t>(model.m_animations.size());
    header.socketCount = static_cast<std::uint32_t>(model.m_sockets.size());
    header.weightSetCount = static_cast<std::uint32_t>(model.m_weightSets.size());
    double radius = 0;
    for (const AbcPiecesPiece& piece : model.m_pieces)
    {
        // Only the first level of detail is counted, in line with the lodCount of 1.
        const AbcPiecesLod& lod = piece.lods[0];
        header.triangleCount += static_cast<std::uint32_t>(lod.triangles.size());
        header.vertexCount += static_cast<std::uint32_t>(lod.vertices.size());
        for (const AbcPiecesVertex& v : lod.vertices)
        {
            header.weightCount += v.weightCount;
            // The distance from the origin to the farthest vertex: one at (3, 4, 0) gives 5. It is
            // worked out in double and narrowed only at the end.
            radius = std::max(radius, std::sqrt(double{v.position.x} * v.position.x +
                                                double{v.position.y} * v.position.y +
                                                double{v.position.z} * v.position.z));
        }
    }
    model.m_piecesWeightCount = header.weightCount;
    // A carried radius takes precedence over the measured one.
    header.radius = m_carried.radius.value_or(static_cast<float>(radius));
    // Each distinct string counts once, however often it is used. The nodes "root" and "arm" with
    // an animation "root" give 2 strings and 7 bytes, as terminators are not counted. The set
    // holds views into the model's own strings, so these must stay unchanged while it is in use.
    std::set<std::string_view> strings;
    for (const AbcPiecesNode& node : model.m_nodes)
        strings.insert(TextOf(node.name));
    for (const AbcPiecesAnimation& animation : model.m_animations)
    {
        header.keyFrameCount += static_cast<std::uint32_t>(animation.keys.size());
        strings.insert(TextOf(animation.name));
        for (const AbcPiecesKey& key : animation.keys)
            if (key.command.length > 0)
                strings.insert(TextOf(key.command));
    }
    // Starts at 1 because entry 0 is the model itself, which has no file name.
    for (std::size_t c = 1; c < model.m_childModels.size(); ++c)
        strings.insert(TextOf(model.m_childModels[c].fileName));
    if (header.command.length > 0)
        strings.insert(TextOf(header.command));
    header.stringCount = static_cast<std::uint32_t>(strings.size());
    for (const std::string_view s : strings)
        header.stringLengths += static_cast<std::uint32_t>(s.size());
}

// Gives an empty carried model when the comment has no block, when no reader was supplied or when
// the reader fails. Only the last case warns, with the comment line of the block; the export goes
// on with defaults in all three.
CarriedModel ReadCarried(const CommentParts& comment, const ExportOptions& options,
                         ExportOutcome& outcome)
{
    if (!comment.carriedBlock || !options.readCarried)
        return {};
    if (std::optional<CarriedModel> carried = options.readCarried(*comment.carriedBlock))
        return std::move(*carried);
    outcome.warnings.push_back({WarningKind::CarriedModelUnreadable, {}, comment.carriedLine, 0});
    return {};
}

} // namespace

ExportOutcome RunExport(msModel* hostModel, const ExportOptions& options)
{
    ExportOutcome outcome;
    try
    {
        // The snapshot reports joints as read only if `readFunctions` is not null, which is why
        // the check for the comment reader below may use the pointer without a test of its own.
        const HostSnapshot snapshot = ReadHostModel(hostModel, options.readFunctions);
        if (snapshot.meshes.empty())
        {
            Refuse(outcome, ExportStatus::NoMesh, "the model has no mesh");
            return outcome;
        }
        const CommentParts comment = SplitComment(snapshot.comment);
        const CarriedModel carried = ReadCarried(comment, options, outcome);
        // Only an import with joints leaves a carried block, so a modeller without the joint
        // readers never had one to lose.
        if (snapshot.jointsRead && options.readFunctions->getComment == nullptr)
            outcome.warnings.push_back({WarningKind::NoCommentReader, {}, 0, 0});
        ExportBuild build(snapshot, carried, outcome);
        // The first step that fails stops the rest and has already put its status and problem in
        // the outcome. The warnings gathered so far are dropped, since they describe a model that
        // is not handed out.
        if (!build.Nodes() || !build.Pieces() || !build.Animations(comment))
        {
            outcome.warnings.clear();
            return outcome;
        }
        build.Rest();
        build.Header();
        outcome.model = build.Take();
        outcome.status = ExportStatus::Exported;
    }
    catch (const std::bad_alloc&)
    {
        // Starts from a fresh outcome, so that no warning or status from the interrupted build
        // remains beside the refusal.
        outcome = ExportOutcome{};
        Refuse(outcome, ExportStatus::OutOfMemory, "memory ran out while the model was exported");
    }
    return outcome;
}
