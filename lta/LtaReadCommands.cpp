// The builder's read of (on-load-cmds ...): bindings, node flags, the command string, the lod
// groups, the radius, the sockets, the deformers and the weight sets.
#include "abc/AbcMessageText.h"
#include "lta/LtaModelBuilder.h"

#include <limits>

namespace
{

// Carries out the commands of (on-load-cmds ...) in the order they stand, one method for each
// larger kind. Most results go straight into the model, but two are held back for BuildPieces: lod
// groups wait in m_groups, and a deformer is only noted on its shape, because its weights can't be
// matched to vertices until the mesh is read. Nodes and shapes must be known before this runs,
// since flags, sockets and deformers refer to them by name.
constexpr std::int64_t kU32Max = std::numeric_limits<std::uint32_t>::max();

} // namespace

// Repeated commands are allowed: bindings, groups, sockets and weight sets add to those before,
// while a later command string or radius replaces the earlier one. An unknown command costs a
// warning and the read goes on.
void CLtaModelBuilder::ReadCommands(std::uint32_t onLoad)
{
    for (const std::uint32_t command : Elements(onLoad))
    {
        if (m_tree[command].kind != LtaItemKind::Node)
            Fail(LtaErrorKind::Malformed, command, onLoad, "holds an item that is not a command");
        const std::string_view kind = m_tree.Kind(command);
        if (kind == "anim-bindings")
            ReadAnimBindings(command);
        else if (kind == "set-node-flags")
            ReadNodeFlags(command);
        else if (kind == "set-command-string")
            m_model->m_header.command = AbcText(Value(command), command);
        else if (kind == "lod-groups")
            ReadLodGroups(command);
        else if (kind == "set-global-radius")
            m_model->m_header.radius = Float(Value(command), command);
        else if (kind == "add-sockets")
            ReadSockets(command);
        else if (kind == "add-deformer")
            ReadDeformer(command);
        else if (kind == "anim-weightsets")
            ReadWeightSets(command);
        else
            m_warnings.push_back(
                {WarningKind::UnknownLtaNode, std::string(kind), m_tree[command].line, 0});
    }
}

void CLtaModelBuilder::ReadAnimBindings(std::uint32_t command)
{
    abc::Array<abc::Array<AbcPiecesAnimBinding>>& blocks = m_model->m_animBindings;
    // All bindings go into one block, however many anim-bindings commands there are; Bind looks in
    // block 0 alone.
    if (blocks.empty())
        blocks.resize(1);
    for (const std::uint32_t item : Elements(command))
    {
        if (!IsElement(item, "anim-binding", command))
            continue;
        const Parts parts = PartsOf(item, {"name", "dims", "translation", "interp-time"});
        AbcPiecesAnimBinding binding;
        if (parts[0] == kNone)
            Fail(LtaErrorKind::Missing, item, item, "has no (name ...)");
        binding.animation = AbcText(Value(parts[0]), parts[0]);
        if (parts[1] != kNone)
            Floats(Value(parts[1]), parts[1], &binding.dims.x, 3);
        if (parts[2] != kNone)
            Floats(Value(parts[2]), parts[2], &binding.translation.x, 3);
        // The same default that Bind gives an animation without a binding.
        std::uint32_t interpolation = 200;
        if (parts[3] != kNone)
            interpolation =
                static_cast<std::uint32_t>(Integer(Value(parts[3]), parts[3], 0, kU32Max));
        // These two lists grow together: Bind uses a binding's index in the block to find its time
        // in m_interpolation, so an entry added to one without the other would shift every later
        // time.
        blocks[0].push_back(std::move(binding));
        m_interpolation.push_back(interpolation);
    }
}

void CLtaModelBuilder::ReadNodeFlags(std::uint32_t command)
{
    for (const std::uint32_t pair : Elements(command))
    {
        // Called for its check alone: the pair has to be a list before its items are counted.
        List(pair, command);
        if (Count(pair) != 2)
            Fail(LtaErrorKind::Malformed, pair, command,
                 "holds a list of " + std::to_string(Count(pair)) +
                     " items where a node's name and its flags belong");
        // The name is the item right after the list itself, and After(pair + 1) is the flags. The
        // range of 0 to 255 is what the u8 holds, and a second pair for the same node replaces the
        // first.
        const std::uint32_t node = NodeNamed(pair + 1, command);
        m_model->m_nodes[node].flags =
            static_cast<std::uint8_t>(Integer(m_tree.After(pair + 1), command, 0, 255));
    }
}

void CLtaModelBuilder::ReadLodGroups(std::uint32_t command)
{
    // Set even when the command holds no group: BuildPieces then makes no pieces, instead of one
    // for each shape.
    m_haveGroups = true;
    for (const std::uint32_t item : Elements(command))
    {
        if (!IsElement(item, "create-lod-group", command))
            continue;
        const Parts parts = PartsOf(item, {"lod-dists", "shapes"});
        if (parts.atoms.empty())
            Fail(LtaErrorKind::Missing, item, item, "has no name");
        Group group;
        group.node = item;
        group.name = AbcText(parts.atoms[0], item);
        if (parts[1] == kNone)
            Fail(LtaErrorKind::Missing, item, item, "has no (shapes ...)");
        const std::uint32_t shapes = List(Value(parts[1]), parts[1]);
        for (std::uint32_t s = shapes + 1; s < m_tree.ItemsEnd(shapes); s = m_tree.After(s))
        {
            // Checks that the item is a string. The group keeps the item's index, not its text, so
            // that BuildPieces can point a later error at the place where the shape is named.
            String(s, parts[1]);
            group.shapes.push_back(s);
        }
        if (group.shapes.empty())
            Fail(LtaErrorKind::Missing, shapes, parts[1], "names no shape");
        // The model keeps one list of distances; each group's starts with level 0's, which
        // compiling drops.
        if (m_groups.empty() && parts[0] != kNone)
        {
            const std::uint32_t dists = List(Value(parts[0]), parts[0]);
            abc::Array<float>& distances = m_model->m_header.lodDistances;
            const std::uint32_t count = Count(dists);
            // Level 0's distance is left out: the list (0 10 20) has a count of 3 and gives the
            // two distances 10 and 20. An empty list is handled apart, as count - 1 would wrap
            // around.
            distances.resize(count == 0 ? 0 : count - 1);
            std::uint32_t d = dists + 1;
            for (std::uint32_t n = 0; n < count; ++n, d = m_tree.After(d))
            {
                // Level 0's value is read too, though it is not stored, so a bad number there is
                // still refused.
                const float value = Float(d, parts[0]);
                if (n != 0)
                    distances[n - 1] = value;
            }
        }
        // From here on m_groups is not empty, so the distances of later groups are passed over,
        // even when this group had none.
        m_groups.push_back(std::move(group));
    }
}

void CLtaModelBuilder::ReadSockets(std::uint32_t command)
{
    for (const std::uint32_t item : Elements(command))
    {
        if (!IsElement(item, "socket", command))
            continue;
        const Parts parts = PartsOf(item, {"parent", "pos", "quat"});
        if (parts.atoms.empty())
            Fail(LtaErrorKind::Missing, item, item, "has no name");
        AbcPiecesSocket socket;
        socket.name = AbcText(parts.atoms[0], item);
        if (parts[0] == kNone)
            Fail(LtaErrorKind::Missing, item, item, "has no (parent ...)");
        // The socket keeps the parent's index, which is why the nodes have to be read first.
        socket.node = NodeNamed(Value(parts[0]), parts[0]);
        if (parts[1] != kNone)
            Floats(Value(parts[1]), parts[1], &socket.position.x, 3);
        // Without (quat ...) the socket gets the rotation that turns nothing, given that x, y and
        // z are constructed as zero.
        socket.rotation.w = 1;
        if (parts[2] != kNone)
            Floats(Value(parts[2]), parts[2], &socket.rotation.x, 4);
        m_model->m_sockets.push_back(std::move(socket));
    }
}

// Ties a deformer to its target shape and checks only that its parts are there. ReadWeights reads
// them later, once the shape's mesh has given the number of vertices.
void CLtaModelBuilder::ReadDeformer(std::uint32_t command)
{
    const Parts parts = PartsOf(command, {"skel-deformer"});
    const std::uint32_t deformer = parts[0];
    if (deformer == kNone)
        Fail(LtaErrorKind::Missing, command, command, "holds no (skel-deformer ...)");
    const Parts inner = PartsOf(deformer, {"target", "influences", "weightsets"});
    if (inner[0] == kNone)
        Fail(LtaErrorKind::Missing, deformer, deformer, "has no (target ...)");
    const std::uint32_t target = Value(inner[0]);
    const std::string name = String(target, inner[0]);
    const auto shape = m_shapes.find(name);
    if (shape == m_shapes.end())
        Fail(LtaErrorKind::BadReference, target, inner[0],
             "names the shape " + Quoted(name) + ", which the model does not hold");
    // A shape has room for one deformer; kNone marks one that has none yet.
    if (shape->second.deformer != kNone)
        Fail(LtaErrorKind::Malformed, deformer, deformer,
             "is the second deformer of the shape " + Quoted(name));
    // ReadWeights relies on this test and takes the value of both parts without looking for kNone.
    if (inner[1] == kNone || inner[2] == kNone)
        Fail(LtaErrorKind::Missing, deformer, deformer,
             inner[1] == kNone ? "has no (influences ...)" : "has no (weightsets ...)");
    shape->second.deformer = deformer;
}

void CLtaModelBuilder::ReadWeightSets(std::uint32_t command)
{
    for (const std::uint32_t item : Elements(command))
    {
        if (!IsElement(item, "anim-weightset", command))
            continue;
        const Parts parts = PartsOf(item, {"name", "weights"});
        if (parts[0] == kNone)
            Fail(LtaErrorKind::Missing, item, item, "has no (name ...)");
        AbcPiecesWeightSet set;
        set.name = AbcText(Value(parts[0]), parts[0]);
        if (parts[1] != kNone)
        {
            const std::uint32_t weights = List(Value(parts[1]), parts[1]);
            // Sized by the count first, so that the loop can walk the values and the tree's items
            // in step.
            set.values.resize(Count(weights));
            std::uint32_t w = weights + 1;
            for (float& value : set.values)
            {
                value = Float(w, parts[1]);
                w = m_tree.After(w);
            }
        }
        m_model->m_weightSets.push_back(std::move(set));
    }
}
