/*
 * Compares a model with what compiling its own LTA text would give, and reports the differences as
 * counts. FindLeftOutOfLta goes through the child models, pieces, animations, header and nodes in
 * turn, summing the items that differ, and its local add turns each sum that is not zero into a
 * warning. The small helpers decide when two values are equal: computed offsets get a tolerance,
 * while transforms and dims are compared exactly. The model is only read, and the header is
 * recounted on a copy.
 */
#include "lta/LtaLeftOut.h"

#include "lta/LtaCompile.h"

#include <cmath>

namespace
{

using namespace lta_left_out;

// A stored offset that compiling would give again: within the float rounding of the product.
bool SameOffset(const Vec3& stored, const Vec3& computed)
{
    const float a[3] = {stored.x, stored.y, stored.z};
    const float b[3] = {computed.x, computed.y, computed.z};
    // The tolerance grows with the computed component but not below 1e-5: a component of 200 may
    // differ by 0.002, one of 0.5 by 0.00001. The test is a negated <= so that a NaN on either
    // side counts as different.
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(a[i] - b[i]) <= 1e-5f * std::fmax(1.0f, std::fabs(b[i]))))
            return false;
    return true;
}

// Exact on purpose of the count: -0 passes as 0, but a w of -1 does not pass as 1.
bool Identity(const AbcTransform& t)
{
    return t.position.x == 0 && t.position.y == 0 && t.position.z == 0 && t.rotation.x == 0 &&
           t.rotation.y == 0 && t.rotation.z == 0 && t.rotation.w == 1;
}

// The binding of an animation's name, as the reader finds it: the first of that name.
const AbcPiecesAnimBinding* BindingOf(const CAbcPiecesModel& model, const AbcString& name)
{
    if (model.m_animBindings.empty())
        return nullptr;
    // Only block 0 is searched, and with two bindings of one name the earlier one wins.
    for (const AbcPiecesAnimBinding& binding : model.m_animBindings[0])
        if (binding.animation.text == name.text)
            return &binding;
    return nullptr;
}

bool SameVector(const Vec3& a, const Vec3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

void FindLeftOutOfLta(const CAbcPiecesModel& model, Warnings& warnings)
{
    // A count of zero adds nothing, so a kind without differences leaves no warning.
    auto add = [&](const char* subject, std::uint64_t count)
    {
        if (count != 0)
            warnings.push_back({WarningKind::LeftOutOfLta, subject, 0, count});
    };
    // Entry 0 is the model itself and is not counted. The larger of the two numbers is reported,
    // not their sum: 3 child models and 4 binding blocks give 2 and 3, so 3. The empty tests keep
    // size() - 1 from wrapping around.
    const std::size_t children = model.m_childModels.empty() ? 0 : model.m_childModels.size() - 1;
    const std::size_t blocks = model.m_animBindings.empty() ? 0 : model.m_animBindings.size() - 1;
    add(kChildModels, children > blocks ? children : blocks);
    std::uint64_t relations = 0;
    if (!model.m_childModels.empty())
    {
        for (const AbcTransform& t : model.m_childModels[0].transforms)
            relations += Identity(t) ? 0 : 1;
        // A transform list of the wrong length adds one, however many entries are short or over.
        if (model.m_childModels[0].transforms.size() != model.m_nodes.size())
            ++relations;
    }
    add(kOwnRelations, relations);
    add(kOwnId, !model.m_childModels.empty() && model.m_childModels[0].id != 0 ? 1 : 0);

    const CBindInverses inverses(model.m_nodes);
    std::uint64_t links = 0, offsets = 0, settings = 0, u16s = 0;
    for (const AbcPiecesPiece& piece : model.m_pieces)
    {
        // One per piece, even when all three fields differ.
        settings +=
            piece.specularPower == 5 && piece.specularScale == 1 && piece.lodWeight == 1 ? 0 : 1;
        u16s += piece.unknown == 0 ? 0 : 1;
        for (const AbcPiecesLod& lod : piece.lods)
            for (const AbcPiecesVertex& vertex : lod.vertices)
            {
                links += vertex.lodLink == 0xCDCD ? 0 : 1;
                for (std::uint16_t w = 0; w < vertex.weightCount; ++w)
                {
                    const AbcPiecesWeight& weight = vertex.weights[w];
                    // A weight for which no offset can be computed counts as different; the test
                    // of `offset` must come before it is dereferenced.
                    const auto offset = inverses.Offset(weight.node, vertex.position, weight.bias);
                    offsets += offset && SameOffset(weight.offset, *offset) ? 0 : 1;
                }
            }
    }
    add(kLodLinks, links);
    add(kWeightOffsets, offsets);
    add(kPieceSettings, settings);
    add(kPieceU16, u16s);

    std::uint64_t u32s = 0, unbound = 0;
    // The fallback for animations without a binding of their own; null when block 0 is absent or
    // empty.
    const AbcPiecesAnimBinding* first =
        model.m_animBindings.empty() || model.m_animBindings[0].empty()
            ? nullptr
            : &model.m_animBindings[0][0];
    for (const AbcPiecesAnimation& animation : model.m_animations)
    {
        u32s += animation.unknown == 0xFFFFFFFF ? 0 : 1;
        // The text gives an animation the dims of its binding (else of the first, else zero),
        // and the interpolation time of its binding (else 200 ms).
        const AbcPiecesAnimBinding* binding = BindingOf(model, animation.name);
        const Vec3 dims = binding ? binding->dims : first ? first->dims : Vec3{};
        const bool sameTime = binding || animation.interpolationMs == 200;
        // One per animation, even when dims and time both differ. Without a binding, 200 ms and
        // the fallback dims count as the same, while 250 ms counts as a difference.
        unbound += SameVector(dims, animation.dims) && sameTime ? 0 : 1;
    }
    add(kAnimationU32, u32s);
    add(kAnimationBinding, unbound);

    std::uint64_t reserved = 0;
    for (const std::uint8_t byte : model.m_header.reserved)
        reserved += byte == 0 ? 0 : 1;
    add(kReserved, reserved);
    add(kVersion, model.m_header.version == 12 ? 0 : 1);
    std::uint64_t indices = 0;
    for (std::size_t n = 0; n < model.m_nodes.size(); ++n)
        indices += model.m_nodes[n].index == static_cast<std::uint16_t>(n) ? 0 : 1;
    add(kNodeIndices, indices);

    // The recount goes into a copy, so the stored counts remain to compare with.
    AbcPiecesHeader counted = model.m_header;
    CountHeader(model, counted);
    const AbcPiecesHeader& h = model.m_header;
    std::uint64_t counts = 0;
    // The weight count is stored twice, in the header and beside the pieces, and both are held
    // against the same recount: if both are wrong, they add two.
    for (const auto& [stored, recount] : {std::pair{h.keyFrameCount, counted.keyFrameCount},
                                          {h.animationCount, counted.animationCount},
                                          {h.nodeCount, counted.nodeCount},
                                          {h.pieceCount, counted.pieceCount},
                                          {h.triangleCount, counted.triangleCount},
                                          {h.vertexCount, counted.vertexCount},
                                          {h.weightCount, counted.weightCount},
                                          {h.socketCount, counted.socketCount},
                                          {h.weightSetCount, counted.weightSetCount},
                                          {h.stringCount, counted.stringCount},
                                          {h.stringLengths, counted.stringLengths},
                                          {model.m_piecesWeightCount, counted.weightCount}})
        counts += stored == recount ? 0 : 1;
    add(kHeaderCounts, counts);
}
