// The builder's animations: one per animset, its keys from the keyframe node and a track for
// every node, each (pos, quat) key relative to the node's parent.
#include "abc/AbcMessageText.h"
#include "lta/LtaModelBuilder.h"

#include <algorithm>
#include <limits>

// Turns animsets into the model's animations along two paths that must give the same layout:
// ReadAnimset walks the node tree and fails with a message, while AddAnimset takes an animset
// parsed elsewhere and answers false. Both set the animation's name and then call Bind, which
// looks up dims and interpolation time by that name. Transforms form one array, node after node,
// with a run of keys for each. The model's nodes and bindings must be complete first, since tracks
// are matched to nodes by name and the binding index is built just once.
void CLtaModelBuilder::Bind(AbcPiecesAnimation& animation)
{
    // Dims and interpolation come from the first binding of the same name.
    animation.interpolationMs = 200;
    // With no bindings, dims stay as constructed and the interpolation time stays 200.
    if (m_model->m_animBindings.empty() || m_model->m_animBindings[0].empty())
        return;
    const abc::Array<AbcPiecesAnimBinding>& bindings = m_model->m_animBindings[0];
    // The first binding's dims are the fallback for an animation that no binding names; its
    // interpolation time is not taken along.
    animation.dims = bindings[0].dims;
    // Found by name, not by a walk of every binding for every animation: a model may hold
    // thousands of both.
    if (m_bindingOf.empty())
        for (std::size_t b = bindings.size(); b-- > 0;)
            m_bindingOf[bindings[b].animation.text.Bytes()] = b;
    // The index was filled from the last binding to the first, so where two share a name the
    // earlier one overwrote the later and is found here.
    const auto found = m_bindingOf.find(animation.name.text.Bytes());
    if (found == m_bindingOf.end())
        return;
    animation.dims = bindings[found->second].dims;
    animation.interpolationMs = m_interpolation[found->second];
}

// Takes over the keys and transforms of `parsed`, moving them where it can, so `parsed` is not to
// be used again. False means that the tracks do not match the nodes one to one, and no animation
// is left behind.
bool CLtaModelBuilder::AddAnimset(LtaParsedAnimset& parsed)
{
    const std::size_t nodes = m_model->m_nodes.size();
    const std::size_t keys = parsed.keys.size();
    if (parsed.parents.size() != nodes)
        return false;
    // Real files hold the tracks in node order; any other order is put in node order.
    std::vector<std::uint32_t> nodeOf(nodes);
    bool inOrder = true;
    for (std::size_t t = 0; t < nodes; ++t)
    {
        const std::string_view name = parsed.parents[t];
        if (m_model->m_nodes[t].name.text.Bytes() == name)
            nodeOf[t] = static_cast<std::uint32_t>(t);
        else
        {
            // A track out of place is looked up by its parent's name; a name that is no node's
            // refuses the animset.
            const auto found = m_nodeIndex.find(std::string(name));
            if (found == m_nodeIndex.end())
                return false;
            nodeOf[t] = found->second;
            inOrder = false;
        }
    }
    AbcPiecesAnimation& animation = m_model->m_animations.emplace_back();
    if (!inOrder)
    {
        // There are as many tracks as nodes, so if no node comes up twice, every node has its
        // track. Tracks wholly in node order need no such test, as each stands for its own index.
        std::vector<char> seen(nodes);
        for (const std::uint32_t node : nodeOf)
        {
            if (seen[node])
            {
                m_model->m_animations.pop_back();
                return false;
            }
            seen[node] = 1;
        }
        animation.transforms.resize(nodes * keys);
        // Track t's run of keys moves to its node's run. With 2 nodes, 3 keys and the tracks
        // swapped, nodeOf is {1, 0}: transforms 0 to 2 go to 3 to 5, and 3 to 5 go to 0 to 2.
        for (std::size_t t = 0; t < nodes; ++t)
            std::copy_n(parsed.transforms.begin() + static_cast<std::ptrdiff_t>(t * keys), keys,
                        animation.transforms.begin() +
                            static_cast<std::ptrdiff_t>(std::size_t{nodeOf[t]} * keys));
    }
    else
        animation.transforms = std::move(parsed.transforms);
    animation.name.length = static_cast<std::uint16_t>(parsed.name.size());
    animation.name.text = CString(parsed.name);
    animation.unknown = 0xFFFFFFFF;
    Bind(animation);
    animation.keys = std::move(parsed.keys);
    return true;
}

// Reads one animset node from the tree into `animation`. Parts come back in the order of the names
// asked for, with kNone for an absent one, so each index below stands for a position in that list.
void CLtaModelBuilder::ReadAnimset(std::uint32_t animset, AbcPiecesAnimation& animation)
{
    const Parts parts = PartsOf(animset, {"keyframe", "anims"});
    if (parts.atoms.empty())
        Fail(LtaErrorKind::Missing, animset, animset, "has no name");
    animation.name = AbcText(parts.atoms[0], animset);
    animation.unknown = 0xFFFFFFFF;
    Bind(animation);

    if (parts[0] == kNone)
        Fail(LtaErrorKind::Missing, animset, animset, "has no (keyframe ...)");
    // The times sit two levels down, in a keyframe node inside a keyframe node.
    const Parts outer = PartsOf(parts[0], {"keyframe"});
    if (outer[0] == kNone)
        Fail(LtaErrorKind::Missing, parts[0], parts[0], "holds no inner (keyframe ...)");
    const Parts keyframe = PartsOf(outer[0], {"times", "values"});
    if (keyframe[0] == kNone)
        Fail(LtaErrorKind::Missing, outer[0], outer[0], "has no (times ...)");
    const std::uint32_t times = List(Value(keyframe[0]), keyframe[0]);
    const std::uint32_t keys = Count(times);
    std::uint32_t values = kNone;
    if (keyframe[1] != kNone)
    {
        values = List(Value(keyframe[1]), keyframe[1]);
        if (Count(values) != keys)
            Fail(LtaErrorKind::Malformed, values, keyframe[1],
                 "holds " + std::to_string(Count(values)) + " strings for " + std::to_string(keys) +
                     " key times");
    }
    animation.keys.resize(keys);
    // Times and command strings are walked side by side, which the equal counts checked above
    // allow. Without (values ...) v stays kNone and the commands are left as constructed.
    std::uint32_t t = times + 1, v = values == kNone ? kNone : values + 1;
    for (AbcPiecesKey& key : animation.keys)
    {
        key.timeMs = static_cast<std::uint32_t>(
            Integer(t, keyframe[0], 0, std::numeric_limits<std::uint32_t>::max()));
        t = m_tree.After(t);
        if (v == kNone)
            continue;
        key.command = AbcText(v, keyframe[1]);
        v = m_tree.After(v);
    }

    // Every track is found and its length checked before the tracks, nodes times keys, are sized.
    const std::size_t nodes = m_model->m_nodes.size();
    // For each node, the tree index of its (posquat ...), or kNone until ReadTrack finds one.
    // Without (anims ...) all stay kNone, and the loop below names the first node as missing.
    std::vector<std::uint32_t> trackOf(nodes, kNone);
    if (parts[1] != kNone)
        for (const std::uint32_t anim : Elements(parts[1]))
            ReadTrack(parts[1], anim, keys, trackOf);
    for (std::size_t n = 0; n < nodes; ++n)
        if (trackOf[n] == kNone)
            Fail(LtaErrorKind::Missing, animset, animset,
                 Quoted(animation.name.text.Bytes()) + " has no (anim ...) for the node " +
                     Quoted(m_model->m_nodes[n].name.text.Bytes()));
    animation.transforms.resize(nodes * keys);
    AbcTransform* out = animation.transforms.data();
    for (std::size_t n = 0; n < nodes; ++n)
    {
        const std::uint32_t posquat = trackOf[n];
        // Items lie in the tree in reading order: the node, then its head symbol, then its value.
        // ReadTrack has already checked that this value is a list of `keys` items, so the walk
        // below stays inside it.
        const std::uint32_t list = posquat + 2; // its one value
        std::uint32_t key = list + 1;
        for (std::uint32_t k = 0; k < keys; ++k, ++out)
        {
            if (m_tree[key].kind != LtaItemKind::List || Count(key) != 2)
                Fail(LtaErrorKind::Malformed, key, posquat,
                     "holds a key that is not a list of a position and a rotation");
            Floats(key + 1, posquat, &out->position.x, 3);
            // After steps over the whole position list to reach the rotation, whose four floats go
            // to x, y, z and w in turn.
            Floats(m_tree.After(key + 1), posquat, &out->rotation.x, 4);
            key = m_tree.After(key);
        }
    }
}

// Records where a node's track is without reading its keys, so that a wrong key count or a second
// track is refused before the transforms are sized.
void CLtaModelBuilder::ReadTrack(std::uint32_t anims, std::uint32_t anim, std::uint32_t keys,
                                 std::vector<std::uint32_t>& trackOf)
{
    if (!IsElement(anim, "anim", anims))
        return;
    const Parts parts = PartsOf(anim, {"parent", "frames"});
    if (parts[0] == kNone)
        Fail(LtaErrorKind::Missing, anim, anim, "has no (parent ...)");
    const std::uint32_t node = NodeNamed(Value(parts[0]), parts[0]);
    if (trackOf[node] != kNone)
        Fail(LtaErrorKind::Malformed, anim, anim,
             "is the second track of the node " + Quoted(m_model->m_nodes[node].name.text.Bytes()));
    if (parts[1] == kNone)
        Fail(LtaErrorKind::Missing, anim, anim, "has no (frames ...)");
    const Parts frames = PartsOf(parts[1], {"posquat"});
    if (frames[0] == kNone)
        Fail(LtaErrorKind::Missing, parts[1], parts[1], "has no (posquat ...)");
    const std::uint32_t list = List(Value(frames[0]), frames[0]);
    if (Count(list) != keys)
        Fail(LtaErrorKind::Malformed, list, frames[0],
             "holds " + std::to_string(Count(list)) + " keys, but the animset has " +
                 std::to_string(keys));
    trackOf[node] = frames[0];
}
