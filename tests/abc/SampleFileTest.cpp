// The sample shipped in examples/ is the one the fixture code writes, and it loads.
#include "tests/fixtures/SampleModel.h"
#include "tests/support/LoadHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

TEST(SampleFile, MatchesTheFixtureAndLoads)
{
    std::ifstream in(VORNICK_SAMPLE_PATH, std::ios::binary);
    ASSERT_TRUE(in) << "cannot open " << VORNICK_SAMPLE_PATH;
    const fixture::Bytes committed((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    EXPECT_EQ(committed, fixture::SampleModel().Build())
        << "regenerate it with: make_sample examples/sample.abc";
    CAbcModel model;
    LoadBytes(model, committed, "sample.abc");
    EXPECT_EQ(model.CountNodes(), 8u);
    EXPECT_EQ(model.m_animationCount, 2u);
    EXPECT_GE(model.m_triangleCount, 300u);
    EXPECT_EQ(model.m_trackLayout, CAbcModel::TrackLayout::InterleavedFrames);
    // The tail's frames place it behind the pelvis, within the figure's reach.
    for (const AbcVertex& vertex : model.m_vertices)
    {
        EXPECT_LT(std::abs(vertex.position.x), 1.0f);
        EXPECT_LT(std::abs(vertex.position.y - 1.0f), 1.0f);
        EXPECT_LT(std::abs(vertex.position.z), 1.0f);
    }
}
