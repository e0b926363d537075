// The models the benchmarks import, built with the test fixture writer: a typical game model and
// the largest one the importer accepts, whose bytes are nearly all node tracks.
#ifndef VORNICK_BENCH_MODELSHAPES_H
#define VORNICK_BENCH_MODELSHAPES_H

#include "tests/fixtures/AbcFixture.h"

#include <cstdint>
#include <string>

namespace bench
{

struct ModelShape
{
    std::string name;
    std::uint32_t triangles;
    std::uint32_t vertices;
    std::uint32_t nodes; // at most 255, so that every node can own vertices
    std::uint32_t animations;
    std::uint32_t keyFrames;
};

ModelShape TypicalShape();
ModelShape LargestShape();
// The largest shape with twice its keyframes, to see how the load grows with the tracks.
ModelShape DoubledKeyFramesShape();

// A sound model of that shape: a tree a few levels deep, most triangles inside one node, a few
// spanning two, and every track with a turning, moving transform per keyframe.
fixture::Model MakeModel(const ModelShape& shape);

} // namespace bench

#endif
