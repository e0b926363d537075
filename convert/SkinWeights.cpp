/*
 * Reduces a vertex's stored weights to at most four joints whose shares add up to one. Records of
 * one node are merged, the sums sorted, and the largest four divided by their total; a vertex
 * without a positive bias goes wholly to the node of its first record.
 */
#include "convert/SkinWeights.h"

#include <algorithm>
#include <cmath>

SkinWeights FourLargestWeights(const AbcPiecesVertex& vertex)
{
    struct Influence
    {
        std::uint32_t node;
        double bias;
    };
    std::array<Influence, AbcPiecesVertex::kMaxWeights> influences{};
    std::size_t count = 0;
    for (std::uint16_t w = 0; w < vertex.weightCount && w < AbcPiecesVertex::kMaxWeights; ++w)
    {
        const AbcPiecesWeight& weight = vertex.weights[w];
        // A negative, infinite or NaN bias counts as zero, so it cannot spoil the sum.
        const double bias =
            std::isfinite(weight.bias) && weight.bias > 0 ? static_cast<double>(weight.bias) : 0;
        // Merging comes before sorting, so that two records of 0.3 for one node outrank a single
        // 0.5.
        auto same = std::find_if(influences.begin(), influences.begin() + count,
                                 [&](const Influence& i) { return i.node == weight.node; });
        if (same != influences.begin() + count)
            same->bias += bias;
        else if (bias > 0)
            influences[count++] = {weight.node, bias};
    }
    SkinWeights out;
    if (count == 0)
    {
        out.withoutBias = true;
        out.joints[0] = static_cast<std::uint16_t>(vertex.weights[0].node);
        out.weights[0] = 1;
        out.shares[0] = 1;
        return out;
    }
    // Largest first; of equal biases the one stored first.
    std::stable_sort(influences.begin(), influences.begin() + count,
                     [](const Influence& a, const Influence& b) { return a.bias > b.bias; });
    out.moreThanFour = count > 4;
    // Biases 5, 3, 1, 1, 0.5 keep the first four, with sum 10 and shares 0.5, 0.3, 0.1, 0.1; the
    // fifth is spread in proportion.
    const std::size_t kept = std::min<std::size_t>(count, 4);
    double sum = 0;
    for (std::size_t i = 0; i < kept; ++i)
        sum += influences[i].bias;
    float others = 0;
    for (std::size_t i = 0; i < kept; ++i)
    {
        out.joints[i] = static_cast<std::uint16_t>(influences[i].node);
        out.shares[i] = influences[i].bias / sum;
        out.weights[i] = static_cast<float>(out.shares[i]);
        if (i > 0)
            others += out.weights[i];
    }
    // The largest takes what the others leave, so that the sum in single precision is 1.
    out.weights[0] = 1 - others;
    return out;
}
