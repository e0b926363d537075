// The version-12 model the benchmarks load: the largest geometry the import accepts on its most
// detailed level, a coarser level beside it, and many animations over a tree of 25 nodes, so
// that most of its bytes are node tracks as in the game's character models.
#ifndef VORNICK_BENCH_PIECESMODELSHAPE_H
#define VORNICK_BENCH_PIECESMODELSHAPE_H

#include "tests/fixtures/PiecesFixture.h"

#include <cstdint>
#include <string>

namespace bench
{

struct PiecesShape
{
    std::string name;
    std::uint32_t animations;
    std::uint32_t keys; // per animation
};

PiecesShape LargestPiecesShape();
// The same with twice the animations, to see how the load grows with them.
PiecesShape DoubledAnimationsShape();

fixture::pieces::Model MakePiecesModel(const PiecesShape& shape);

} // namespace bench

#endif
