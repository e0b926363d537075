/*
 * Runs the sample through the import with joints switched on and returns the filled host. A
 * refused import is recorded as a test failure.
 */
#include "tests/plugin/export/SampleHost.h"

#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "import/RunImport.h"
#include "modellib/LinkedJointFunctions.h"
#include "words/ImportRefusal.h"

#include <gtest/gtest.h>

namespace plugintest
{

HostPtr ImportedWithJoints()
{
    HostPtr host = EmptyHost();
    const msJointFunctions joints = LinkedJointFunctions();
    ImportOptions options;
    options.joints = true;
    options.jointFunctions = &joints;
    CAbcModel geometry;
    CAbcPiecesModel pieces;
    const ImportOutcome imported = RunImport(ImportInput::Streamed(VORNICK_SAMPLE12_PATH), options,
                                             {geometry, pieces}, host.get());
    // EXPECT, since ASSERT returns without a value and would not compile in a function that
    // returns a host.
    EXPECT_TRUE(imported.Imported()) << ImportMessage(imported);
    return host;
}

} // namespace plugintest
