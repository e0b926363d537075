// The version-12 model the benchmarks load: the largest geometry the import accepts on its most
// detailed level, a coarser level beside it, and many animations over a tree of 25 nodes, so
// that most of its bytes are node tracks as in the game's character models.
#ifndef VORNICK_BENCH_LATERMODELSHAPE_H
#define VORNICK_BENCH_LATERMODELSHAPE_H

#include "tests/fixtures/LaterFixture.h"

#include <cstdint>
#include <string>

namespace bench
{

struct LaterShape
{
    std::string name;
    std::uint32_t animations;
    std::uint32_t keys; // per animation
};

LaterShape LargestLaterShape();
// The same with twice the animations, to see how the load grows with them.
LaterShape DoubledAnimationsShape();

fixture::later::Model MakeLaterModel(const LaterShape& shape);

} // namespace bench

#endif
