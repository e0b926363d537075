// The influences of a stored vertex as a skin holds them (glTF's JOINTS_0 and WEIGHTS_0, the
// modeller's four bones): four at most, summing to 1.
#ifndef VORNICK_CONVERT_SKINWEIGHTS_H
#define VORNICK_CONVERT_SKINWEIGHTS_H

#include "abc/AbcPiecesRecords.h"

#include <array>
#include <cstdint>

struct SkinWeights
{
    std::array<std::uint16_t, 4> joints{};
    std::array<float, 4> weights{};
    // The same shares in double, before the largest takes up the rounding; 0 past the last kept.
    std::array<double, 4> shares{};
    bool moreThanFour = false; // the vertex had more than four nodes with a positive bias
    bool withoutBias = false;  // none had one: the vertex follows its first node alone
};

// Biases of one node are added together, a bias that is negative or not a finite number counts
// as none, the four largest are kept and scaled to sum to 1; unused places name node 0 with
// weight 0.
SkinWeights FourLargestWeights(const AbcPiecesVertex& vertex);

#endif
