// The models the benchmarks import, built with the test fixture writer: a typical game model and
// the largest one the importer accepts, whose bytes are nearly all node tracks.
#ifndef VORNICK_BENCH_BENCHMODELS_H
#define VORNICK_BENCH_BENCHMODELS_H

#include "tests/fixtures/AbcFixture.h"

#include <cstdint>
#include <filesystem>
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

// A folder of its own under the system's temp folder, removed with everything in it.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Writes `bytes` as the file `name` in the folder; the result is its full path.
    std::string Write(const fixture::Bytes& bytes, const std::string& name) const;

private:
    std::filesystem::path m_path;
};

} // namespace bench

#endif
