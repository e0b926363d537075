/*
 * Checks a glTF document held in memory for consistency with itself and adds a sentence to the
 * caller's list for what it finds wrong. The accessors are checked first, and that pass records
 * which of them lie within their buffer view. The checks of nodes, meshes, skins and animations
 * follow, and they decode an accessor's data only after that record and the expected type have
 * been confirmed. A problem doesn't end the run: a check gives up on the part it can't go on
 * reading, and the checks after it still take place.
 */
#include "tests/hostile/GltfDocumentCheck.h"

#include <cmath>
#include <cstring>
#include <span>

namespace
{

using gltf::AccessorType;
using gltf::ComponentType;

// The size of one component, not of a whole element. The switch has no default, so a value outside
// the listed enumerators, which a cast can produce, falls through to 0; CheckAccessor takes 0 as
// the sign of an unknown type.
std::size_t ComponentBytes(ComponentType type)
{
    switch (type)
    {
    case ComponentType::kUnsignedByte:
        return 1;
    case ComponentType::kUnsignedShort:
        return 2;
    case ComponentType::kUnsignedInt:
    case ComponentType::kFloat:
        return 4;
    }
    return 0;
}

// False as soon as one value is an infinity or a NaN. An empty span is finite, so a node or mesh
// without weights passes.
bool Finite(std::span<const float> values)
{
    for (const float value : values)
    {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

// Holds the state of one run. The document and the problem list are kept by reference, so both
// must outlive the checker.
class CChecker
{
public:
    CChecker(const gltf::Document& document, std::vector<std::string>& problems)
        : m_document(document), m_problems(problems)
    {
    }

    void Run()
    {
        // This loop must come before the other checks and go through the accessors in order:
        // CheckAccessor appends one flag per call, so the flag's position is the accessor's index.
        // Without it Readable would refuse every accessor.
        for (std::size_t a = 0; a < m_document.accessors.size(); ++a)
            CheckAccessor(a);
        CheckNodes();
        CheckMeshes();
        CheckSkins();
        CheckAnimations();
    }

private:
    void Problem(const std::string& where, const std::string& what)
    {
        m_problems.push_back("the glTF document's " + where + " " + what);
    }

    // Tells whether Values may be called on the accessor. A negative index, one past the
    // document's accessors and one whose layout check failed all give false, so callers can pass
    // an index straight from the document.
    bool Readable(int accessor) const
    {
        return accessor >= 0 && static_cast<std::size_t>(accessor) < m_readable.size() &&
               m_readable[static_cast<std::size_t>(accessor)];
    }

    // Every component of an accessor as a double, element after element.
    std::vector<double> Values(int index) const
    {
        // Nothing is range-checked here. The accessor must have passed the layout part of
        // CheckAccessor, which proves that the view exists and that the last element ends inside
        // it.
        const gltf::Accessor& accessor = m_document.accessors[static_cast<std::size_t>(index)];
        const gltf::BufferView& view =
            m_document.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        const std::size_t components =
            static_cast<std::size_t>(gltf::ComponentCount(accessor.type));
        const std::size_t size = ComponentBytes(accessor.componentType);
        // A stride of 0 means that the elements are packed without gaps. For three floats that
        // gives 3 * 4 = 12 bytes from one element to the next, while an interleaved view states
        // its own larger step.
        const std::size_t stride = view.byteStride != 0 ? view.byteStride : components * size;
        std::vector<double> out;
        out.reserve(accessor.count * components);
        for (std::size_t e = 0; e < accessor.count; ++e)
            for (std::size_t c = 0; c < components; ++c)
            {
                // The address adds up the view's start, the accessor's start in the view, the
                // element and the component. With offsets 100 and 12 and a stride of 32, component
                // 1 of element 2 of a float accessor is at 100 + 12 + 64 + 4 = 180.
                const std::uint8_t* at = m_document.buffer.data() + view.byteOffset +
                                         accessor.byteOffset + e * stride + c * size;
                switch (accessor.componentType)
                {
                case ComponentType::kUnsignedByte:
                    out.push_back(*at);
                    break;
                case ComponentType::kUnsignedShort:
                {
                    // The bytes are copied into a local variable rather than read through a cast
                    // pointer, which would break the aliasing and alignment rules. A double holds
                    // each of the component types exactly, so comparisons on the result lose
                    // nothing.
                    std::uint16_t v;
                    std::memcpy(&v, at, 2);
                    out.push_back(v);
                    break;
                }
                case ComponentType::kUnsignedInt:
                {
                    std::uint32_t v;
                    std::memcpy(&v, at, 4);
                    out.push_back(v);
                    break;
                }
                case ComponentType::kFloat:
                {
                    float v;
                    std::memcpy(&v, at, 4);
                    out.push_back(v);
                    break;
                }
                }
            }
        return out;
    }

    void CheckAccessor(std::size_t a)
    {
        // The flag starts as false and is raised only once the layout is proven, so each early
        // return below leaves the accessor marked unreadable.
        m_readable.push_back(false);
        const gltf::Accessor& accessor = m_document.accessors[a];
        const std::string where = "accessor " + std::to_string(a);
        const std::size_t size = ComponentBytes(accessor.componentType);
        // This has to come before the alignment check, which divides by the size.
        if (size == 0)
            return Problem(where, "has an unknown component type");
        // An empty accessor is refused before the fit check, where count - 1 would wrap around,
        // and before the bounds are compared, which starts from the first element.
        if (accessor.count == 0)
            return Problem(where, "has no elements");
        if (accessor.bufferView < 0 ||
            static_cast<std::size_t>(accessor.bufferView) >= m_document.bufferViews.size())
            return Problem(where, "names a buffer view the document lacks");
        const gltf::BufferView& view =
            m_document.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        const std::size_t components =
            static_cast<std::size_t>(gltf::ComponentCount(accessor.type));
        const std::size_t element = components * size;
        const std::size_t stride = view.byteStride != 0 ? view.byteStride : element;
        if (view.byteOffset + view.byteLength > m_document.buffer.size())
            return Problem(where, "has a buffer view past the buffer's end");
        // The sum of both offsets counts, not each by itself: a float accessor at offset 2 in a
        // view at offset 4 starts at byte 6 and is reported, while one at offset 2 in a view at
        // offset 2 passes.
        if ((view.byteOffset + accessor.byteOffset) % size != 0)
            return Problem(where, "is not aligned to its component size");
        // The last element needs only its own bytes, not a full stride. Ten elements of 12 bytes
        // at a stride of 32 need 9 * 32 + 12 = 300 bytes, not 320.
        if (accessor.byteOffset + (accessor.count - 1) * stride + element > view.byteLength)
            return Problem(where, "does not fit its buffer view");
        // Set before the values are looked at, so readable speaks of the layout alone. An accessor
        // with a NaN or wrong bounds is reported below, yet later checks still decode it.
        m_readable.back() = true;

        const std::vector<double> values = Values(static_cast<int>(a));
        for (const double value : values)
        {
            if (!std::isfinite(value))
                return Problem(where, "holds a value that is not finite");
        }
        // Bounds are optional here, but they come as a pair: with only one of them present, the
        // size check that follows reports the other. Uses that require bounds ask for them through
        // Expect.
        if (accessor.min.empty() && accessor.max.empty())
            return;
        if (accessor.min.size() != components || accessor.max.size() != components)
            return Problem(where, "has a min or max of the wrong size");
        if (!Finite(accessor.min) || !Finite(accessor.max))
            return Problem(where, "has a min or max that is not finite");
        for (std::size_t c = 0; c < components; ++c)
        {
            double low = values[c], high = values[c];
            // The values lie element after element, so stepping by the component count stays on
            // one component. For a three-component accessor, c = 1 visits indices 1, 4, 7 and so
            // on.
            for (std::size_t i = c; i < values.size(); i += components)
            {
                low = std::min(low, values[i]);
                high = std::max(high, values[i]);
            }
            // The stored bounds are floats, so the extremes are narrowed to float before the
            // comparison. The match must be exact, with no tolerance.
            if (static_cast<float>(low) != accessor.min[c] ||
                static_cast<float>(high) != accessor.max[c])
                return Problem(where, "has a min or max that differs from its data");
        }
    }

    // The accessor, which must be readable, of `type` and one of `componentTypes`; with `bounds`,
    // with its min and max.
    bool Expect(int accessor, const std::string& use, AccessorType type,
                std::initializer_list<ComponentType> componentTypes, bool bounds = false)
    {
        // Testing this first keeps the lookup below in range, and a true result from Expect is
        // what allows the callers to use Values and the accessor's count.
        if (!Readable(accessor))
        {
            Problem(use, "names a missing or unreadable accessor");
            return false;
        }
        const gltf::Accessor& a = m_document.accessors[static_cast<std::size_t>(accessor)];
        bool known = false;
        for (const ComponentType t : componentTypes)
            known = known || a.componentType == t;
        if (a.type != type || !known)
        {
            Problem(use, "names an accessor of the wrong type or component type");
            return false;
        }
        if (bounds && (a.min.empty() || a.max.empty()))
        {
            Problem(use, "names an accessor without the min and max it requires");
            return false;
        }
        return true;
    }

    bool NodeInRange(int node) const
    {
        return node >= 0 && static_cast<std::size_t>(node) < m_document.nodes.size();
    }

    void CheckNodes()
    {
        for (std::size_t n = 0; n < m_document.nodes.size(); ++n)
        {
            const gltf::Node& node = m_document.nodes[n];
            const std::string where = "node " + std::to_string(n);
            // Translation, rotation and scale are optional and are looked at only when present.
            // The length of a rotation is measured only if all these numbers are finite, so one
            // bad number isn't reported twice.
            if ((node.translation && !Finite(*node.translation)) ||
                (node.rotation && !Finite(*node.rotation)) ||
                (node.scale && !Finite(*node.scale)) || !Finite(node.weights))
                Problem(where, "has a translation, rotation, scale or weight that is not finite");
            else if (node.rotation)
            {
                const auto& q = *node.rotation;
                const double length = std::sqrt(double{q[0]} * q[0] + double{q[1]} * q[1] +
                                                double{q[2]} * q[2] + double{q[3]} * q[3]);
                if (std::fabs(length - 1) > 1e-3)
                    Problem(where, "has a rotation that is not of unit length");
            }
            for (const int child : node.children)
                if (!NodeInRange(child))
                    Problem(where, "names a child the document lacks");
            // A negative mesh or skin index means that the node has none and passes. The sizes are
            // cast to int for this reason: compared as unsigned, -1 would become a huge index and
            // be reported.
            if (node.mesh >= static_cast<int>(m_document.meshes.size()) ||
                node.skin >= static_cast<int>(m_document.skins.size()))
                Problem(where, "names a mesh or skin the document lacks");
        }
    }

    // The joints of the skins that the nodes of `mesh` take, the fewest of them.
    std::size_t JointsOfMesh(std::size_t mesh) const
    {
        // Nodes may share a mesh but use different skins, and a joint index must be valid in each,
        // so the smallest skin decides: with skins of 20 and 12 joints, index 12 is already too
        // high. If no node pairs the mesh with a skin, the maximum stays and no index is reported.
        std::size_t joints = SIZE_MAX;
        for (const gltf::Node& node : m_document.nodes)
            if (node.mesh == static_cast<int>(mesh) && node.skin >= 0 &&
                static_cast<std::size_t>(node.skin) < m_document.skins.size())
                joints = std::min(
                    joints, m_document.skins[static_cast<std::size_t>(node.skin)].joints.size());
        return joints;
    }

    // Goes through the attributes first, because the later checks need what that loop gathers: the
    // vertex count for the indices, and the joint and weight accessors for the skinning data.
    void CheckPrimitive(std::size_t m, const gltf::Primitive& primitive)
    {
        const std::string where = "mesh " + std::to_string(m);
        std::size_t vertices = 0;
        int joints = -1, weights = -1;
        for (const gltf::Attribute& attribute : primitive.attributes)
        {
            const std::string use = where + " " + attribute.semantic;
            bool sound = false;
            if (attribute.semantic == "POSITION")
                sound = Expect(attribute.accessor, use, AccessorType::kVec3,
                               {ComponentType::kFloat}, true);
            else if (attribute.semantic == "NORMAL")
                sound =
                    Expect(attribute.accessor, use, AccessorType::kVec3, {ComponentType::kFloat});
            else if (attribute.semantic == "TEXCOORD_0")
                sound =
                    Expect(attribute.accessor, use, AccessorType::kVec2, {ComponentType::kFloat});
            else if (attribute.semantic == "JOINTS_0")
                sound = Expect(attribute.accessor, use, AccessorType::kVec4,
                               {ComponentType::kUnsignedByte, ComponentType::kUnsignedShort});
            else if (attribute.semantic == "WEIGHTS_0")
                sound =
                    Expect(attribute.accessor, use, AccessorType::kVec4, {ComponentType::kFloat});
            else
                Problem(use, "is an attribute the writer does not make");
            // An attribute that failed is left out of the vertex count, and its accessor isn't
            // kept, so the code below decodes only accessors that passed Expect.
            if (!sound)
                continue;
            const std::size_t count =
                m_document.accessors[static_cast<std::size_t>(attribute.accessor)].count;
            // 0 stands for no count yet, which is unambiguous because a readable accessor has at
            // least one element.
            if (vertices != 0 && count != vertices)
                Problem(use, "has a count unlike the primitive's other attributes");
            vertices = count;
            if (attribute.semantic == "JOINTS_0")
                joints = attribute.accessor;
            if (attribute.semantic == "WEIGHTS_0")
                weights = attribute.accessor;
        }
        if (joints >= 0)
        {
            const std::size_t most = JointsOfMesh(m);
            for (const double joint : Values(joints))
                if (joint >= static_cast<double>(most))
                {
                    Problem(where, "names a joint its skin lacks");
                    break;
                }
        }
        if (weights >= 0)
        {
            const std::vector<double> values = Values(weights);
            // Without a joint accessor, all four weights are taken to name joint 0, so a vertex
            // with more than one positive weight is reported.
            const std::vector<double> named =
                joints >= 0 ? Values(joints) : std::vector<double>(values.size(), 0);
            // Both lengths are tested because the two accessors may differ in count, which is
            // reported above but doesn't stop the check. Each vertex takes four consecutive
            // values.
            for (std::size_t v = 0; v + 3 < values.size() && v + 3 < named.size(); v += 4)
            {
                const double sum = values[v] + values[v + 1] + values[v + 2] + values[v + 3];
                bool sound = std::fabs(sum - 1) <= 1e-3;
                for (std::size_t i = v; i < v + 4; ++i)
                {
                    sound = sound && values[i] >= 0;
                    // A joint that carries weight is named once.
                    for (std::size_t j = v; j < i; ++j)
                        sound = sound && !(values[i] > 0 && values[j] > 0 && named[i] == named[j]);
                }
                if (!sound)
                {
                    Problem(where, "has vertex weights that do not sum to 1 over distinct joints");
                    break;
                }
            }
        }
        // A negative index accessor means the primitive isn't indexed. If no attribute passed, the
        // vertex count is still 0 and the first index is reported.
        if (primitive.indices >= 0 &&
            Expect(primitive.indices, where + " indices", AccessorType::kScalar,
                   {ComponentType::kUnsignedShort, ComponentType::kUnsignedInt}))
            for (const double index : Values(primitive.indices))
                if (index >= static_cast<double>(vertices))
                {
                    Problem(where, "has an index past its vertices");
                    break;
                }
        for (std::size_t t = 0; t < primitive.targets.size(); ++t)
            for (const gltf::Attribute& attribute : primitive.targets[t])
                if (attribute.semantic != "POSITION" ||
                    !Expect(attribute.accessor, where + " target " + std::to_string(t),
                            AccessorType::kVec3, {ComponentType::kFloat}, true))
                    Problem(where, "has a morph target other than positions with min and max");
    }

    void CheckMeshes()
    {
        for (std::size_t m = 0; m < m_document.meshes.size(); ++m)
        {
            const gltf::Mesh& mesh = m_document.meshes[m];
            if (!Finite(mesh.weights))
                Problem("mesh " + std::to_string(m), "has a weight that is not finite");
            for (const gltf::Primitive& primitive : mesh.primitives)
                CheckPrimitive(m, primitive);
        }
    }

    void CheckSkins()
    {
        for (std::size_t s = 0; s < m_document.skins.size(); ++s)
        {
            const gltf::Skin& skin = m_document.skins[s];
            const std::string where = "skin " + std::to_string(s);
            for (const int joint : skin.joints)
                if (!NodeInRange(joint))
                    Problem(where, "names a joint the document lacks");
            // Inverse bind matrices are optional, and a negative index means the skin has none.
            if (skin.inverseBindMatrices < 0)
                continue;
            if (!Expect(skin.inverseBindMatrices, where + " inverse binds", AccessorType::kMat4,
                        {ComponentType::kFloat}))
                continue;
            if (m_document.accessors[static_cast<std::size_t>(skin.inverseBindMatrices)].count !=
                skin.joints.size())
                Problem(where, "has inverse binds of another count than its joints");
            const std::vector<double> values = Values(skin.inverseBindMatrices);
            // glTF stores matrices column by column, so elements 3, 7, 11 and 15 form the bottom
            // row, which must be exactly 0, 0, 0, 1 for an affine transform.
            for (std::size_t j = 0; j + 15 < values.size(); j += 16)
                if (values[j + 3] != 0 || values[j + 7] != 0 || values[j + 11] != 0 ||
                    values[j + 15] != 1)
                {
                    Problem(where, "has an inverse bind that is not affine");
                    break;
                }
        }
    }

    void CheckAnimations()
    {
        for (std::size_t a = 0; a < m_document.animations.size(); ++a)
        {
            const gltf::Animation& animation = m_document.animations[a];
            const std::string where = "animation " + std::to_string(a);
            for (const gltf::AnimationChannel& channel : animation.channels)
            {
                // CheckSampler uses the channel's node as an index without testing it again, so a
                // channel that fails here must not reach it.
                if (channel.sampler < 0 ||
                    static_cast<std::size_t>(channel.sampler) >= animation.samplers.size() ||
                    !NodeInRange(channel.node))
                {
                    Problem(where, "has a channel naming a missing sampler or node");
                    continue;
                }
                CheckSampler(where, animation.samplers[static_cast<std::size_t>(channel.sampler)],
                             channel);
            }
        }
    }

    void CheckSampler(const std::string& where, const gltf::AnimationSampler& sampler,
                      const gltf::AnimationChannel& channel)
    {
        if (!Expect(sampler.input, where + " input", AccessorType::kScalar, {ComponentType::kFloat},
                    true))
            return;
        const std::vector<double> times = Values(sampler.input);
        // Times must rise strictly, so 0, 0.5, 0.5 is reported at the third key. The comparison is
        // written as a negated greater-than so that a NaN after the first key fails it too.
        for (std::size_t k = 0; k < times.size(); ++k)
            if (times[k] < 0 || (k > 0 && !(times[k] > times[k - 1])))
            {
                Problem(where + " input", "has key times that do not increase from 0 on");
                break;
            }
        // One output element per key is the rule for translation, scale and rotation, and only the
        // element type differs. Weights are scalars with several to a key.
        std::size_t perKey = 1;
        AccessorType type = AccessorType::kScalar;
        switch (channel.path)
        {
        case gltf::TargetPath::kTranslation:
        case gltf::TargetPath::kScale:
            type = AccessorType::kVec3;
            break;
        case gltf::TargetPath::kRotation:
            type = AccessorType::kVec4;
            break;
        case gltf::TargetPath::kWeights:
        {
            const int mesh = m_document.nodes[static_cast<std::size_t>(channel.node)].mesh;
            // A mesh with 3 weights and 5 keys needs 15 scalars. A node without a mesh gives 0,
            // which no readable accessor can match, so animating its weights is reported.
            perKey =
                mesh < 0 ? 0 : m_document.meshes[static_cast<std::size_t>(mesh)].weights.size();
            break;
        }
        }
        if (!Expect(sampler.output, where + " output", type, {ComponentType::kFloat}))
            return;
        if (m_document.accessors[static_cast<std::size_t>(sampler.output)].count !=
            times.size() * perKey)
            Problem(where + " output", "does not hold one value per key");
        if (channel.path != gltf::TargetPath::kRotation)
            return;
        // Only rotations go on to this point, and Expect has made sure they have four components,
        // so each step of four is one key's quaternion. The tolerance is the one used for the
        // nodes' rotations.
        const std::vector<double> q = Values(sampler.output);
        for (std::size_t k = 0; k + 3 < q.size(); k += 4)
            if (std::fabs(std::sqrt(q[k] * q[k] + q[k + 1] * q[k + 1] + q[k + 2] * q[k + 2] +
                                    q[k + 3] * q[k + 3]) -
                          1) > 1e-3)
            {
                Problem(where + " output", "has a rotation that is not of unit length");
                break;
            }
    }

    const gltf::Document& m_document;
    std::vector<std::string>& m_problems;
    // Grows by one flag per CheckAccessor call, and its length also bounds the indices that
    // Readable accepts.
    std::vector<bool> m_readable; // per accessor checked so far: within its view
};

} // namespace

// Problems are appended and entries already in the list stay, so a caller can gather several
// checks in one list. Nothing is added when no check fails.
void CheckGltfDocument(const gltf::Document& document, std::vector<std::string>& problems)
{
    CChecker(document, problems).Run();
}
