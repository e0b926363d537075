/*
 * Turns a vertex's four largest shares into whole hundredths, then packs the nonzero ones to the
 * front.
 */
#include "convert/joints/JointPlanSteps.h"

#include "convert/SkinWeights.h"

#include <algorithm>
#include <cmath>

VertexBones HundredthWeights(const AbcPiecesVertex& vertex)
{
    const SkinWeights skin = FourLargestWeights(vertex);
    std::array<int, 4> whole{};
    std::array<double, 4> remainder{};
    int left = 100;
    // Shares of 0.375, 0.3125, 0.3125 and 0 give 37, 31, 31 and 0 with one left; the first has the
    // largest remainder, 0.5, and becomes 38.
    for (std::size_t i = 0; i < 4; ++i)
    {
        const double scaled = skin.shares[i] * 100;
        whole[i] = static_cast<int>(std::floor(scaled));
        remainder[i] = scaled - whole[i];
        left -= whole[i];
    }
    while (left > 0)
    {
        const auto largest =
            std::max_element(remainder.begin(), remainder.end()) - remainder.begin();
        ++whole[static_cast<std::size_t>(largest)];
        // Below any real remainder, so this slot is not picked again before the others.
        remainder[static_cast<std::size_t>(largest)] = -1;
        --left;
    }
    VertexBones out;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < 4; ++i)
    {
        if (whole[i] <= 0)
            continue;
        out.bones[kept] = skin.joints[i];
        out.weights[kept] = whole[i];
        ++kept;
    }
    return out;
}
