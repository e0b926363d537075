// The joining of corners into vertices: equal keys share the first corner's vertex, in the order
// first seen, and the tag keeps apart corners whose values agree.
#include "tools/abcimport/output/CornerWelder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

TEST(CornerWelder, JoinsEqualKeysInTheOrderFirstSeen)
{
    CornerWelder<2> welder(5);
    EXPECT_TRUE(welder.Add({0, {1, 2}}).added);
    EXPECT_TRUE(welder.Add({0, {3, 4}}).added);
    const auto again = welder.Add({0, {1, 2}});
    EXPECT_FALSE(again.added);
    EXPECT_EQ(again.vertex, 0u);
    EXPECT_TRUE(welder.Add({1, {1, 2}}).added);
    EXPECT_EQ(welder.Indices(), (std::vector<std::uint32_t>{0, 1, 0, 2}));
    ASSERT_EQ(welder.Vertices().size(), 3u);
    EXPECT_EQ(welder.Vertices()[2].tag, 1u);
}

TEST(CornerWelder, NegativeZeroJoinsPositiveZeroAndKeepsTheFirst)
{
    CornerWelder<1> welder(2);
    welder.Add({0, {-0.0f}});
    EXPECT_FALSE(welder.Add({0, {0.0f}}).added);
    ASSERT_EQ(welder.Vertices().size(), 1u);
    EXPECT_TRUE(std::signbit(welder.Vertices()[0].values[0]));
}

TEST(CornerWelder, HoldsAsManyVerticesAsCorners)
{
    constexpr std::size_t kCorners = 1000;
    CornerWelder<1> welder(kCorners);
    for (std::size_t i = 0; i < kCorners; ++i)
        EXPECT_EQ(welder.Add({0, {static_cast<float>(i)}}).vertex, i);
    EXPECT_EQ(welder.Vertices().size(), kCorners);
}

} // namespace
