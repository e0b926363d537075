// Memory running out anywhere in a run of the plug-in: nothing is thrown to the host, the module
// state is restored, and the host model is rebuilt in full, left as it was or, when the meshes
// were being built, left with what was built.
#include "tests/plugin/FailingAllocator.h"
#include "tests/plugin/PlugInModule.h"
#include "tests/support/TwoNodeModel.h"

#include "modellib/HostModel.h"
#include "plugin/resource.h"

#include <gtest/gtest.h>

namespace
{

using namespace plugintest;

TEST(AllocationFailure, CreatePlugInReturnsNullWhenTheObjectCannotBeMade)
{
    CreatePlugInFunc create = CreatePlugIn();
    PlugInInterface* plugIn = nullptr;
    {
        CFailingAllocator allocator(1);
        plugIn = create();
        EXPECT_TRUE(allocator.Failed());
    }
    EXPECT_EQ(plugIn, nullptr);
    DestroyPlugIn(plugIn);
}

TEST(AllocationFailure, EveryFailingAllocationOfARunEndsCleanly)
{
    const std::string path = fixture::WriteTempFile(TwoNodeModel(2, 3).Build(), "memory.abc");
    PlugInPtr plugIn = NewPlugIn();
    HostPtr reference = OccupiedHost();
    std::size_t allocations = 0;
    std::string imported;
    {
        dialogs::CScriptedDriver driver;
        driver.Type(IDC_FILENAME, path).PressEnter();
        dialogs::CScopedFrontEnd scope(driver);
        const CFailingAllocator counter(0);
        ASSERT_EQ(plugIn->RunPlugIn(reference.get()), 0);
        allocations = counter.Count();
    }
    imported = msHost_JsonText(reference.get());
    ASSERT_GT(allocations, 0u);

    for (std::size_t failAt = 1; failAt <= allocations; ++failAt)
    {
        SCOPED_TRACE("allocation " + std::to_string(failAt) + " of " + std::to_string(allocations) +
                     " fails");
        HostPtr host = OccupiedHost();
        const std::string before = msHost_JsonText(host.get());
        dialogs::CScriptedDriver driver;
        driver.Type(IDC_FILENAME, path).PressEnter();
        int result = 0;
        HINSTANCE moduleAfter = nullptr;
        {
            dialogs::CScopedFrontEnd scope(driver);
            const HINSTANCE previous = dialogs::SetCurrentModule(&kHostModule);
            const CFailingAllocator allocator(failAt);
            result = plugIn->RunPlugIn(host.get());
            moduleAfter = dialogs::SetCurrentModule(previous);
        }
        EXPECT_EQ(moduleAfter, &kHostModule);
        const std::string after = msHost_JsonText(host.get());
        if (result == 0)
            EXPECT_EQ(after, imported);
        else
        {
            EXPECT_EQ(result, -1);
            // At most one message; the failing allocation may be the one that records it.
            EXPECT_LE(driver.Messages().size(), 1u);
            // Memory that runs out while the meshes are built leaves what was built so far: the
            // host's library offers no way to put the old content back. Any earlier failure
            // leaves the host model as it was.
            if (after != before)
            {
                EXPECT_EQ(msHost_View(host.get()).materials.at(0).name, "Texture");
            }
        }
    }
}

} // namespace
