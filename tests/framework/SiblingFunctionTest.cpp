// Finding a function by name beside one already at hand: within the model library the test is
// linked with, and nowhere else.
#include "framework/SiblingFunction.h"
#include "host/msLib.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

AfxAnyFunction Destroy()
{
    return reinterpret_cast<AfxAnyFunction>(&msModel_Destroy);
}

TEST(SiblingFunction, IsFoundInTheLibraryOfTheKnownFunction)
{
    EXPECT_EQ(AfxFindSiblingFunction(Destroy(), "msModel_AddMesh"),
              reinterpret_cast<AfxAnyFunction>(&msModel_AddMesh));
}

TEST(SiblingFunction, ANameTheLibraryLacksIsNull)
{
    EXPECT_EQ(AfxFindSiblingFunction(Destroy(), "msModel_NoSuchFunction"), nullptr);
}

TEST(SiblingFunction, IsNotLookedForInOtherLibraries)
{
    // The C library is loaded too, but it is not the model library.
    EXPECT_EQ(AfxFindSiblingFunction(Destroy(), "malloc"), nullptr);
}

TEST(SiblingFunction, AnAddressInNoLibraryFindsNothing)
{
    const auto data = std::make_unique<int>(0);
    EXPECT_EQ(
        AfxFindSiblingFunction(reinterpret_cast<AfxAnyFunction>(data.get()), "msModel_AddMesh"),
        nullptr);
    EXPECT_EQ(AfxFindSiblingFunction(nullptr, "msModel_AddMesh"), nullptr);
}

} // namespace
