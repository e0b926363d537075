// An export against the recording host: every call it makes is one that reads, and it reads the
// whole model (meshes, vertices, normals, triangles, joints, keys, keyframer and comment).
#include "export/RunExport.h"
#include "modellib/LinkedReadFunctions.h"
#include "tests/support/RecordingHost.h"

#include <gtest/gtest.h>

#include <set>

TEST(ExportReadsOnly, EveryHostCallReads)
{
    RecordedHostCalls().clear();
    const msReadFunctions readers = LinkedReadFunctions();
    const ExportOutcome outcome = RunExport(nullptr, {&readers, {}});
    ASSERT_TRUE(outcome.Exported()) << outcome.problem;
    EXPECT_EQ(outcome.model->m_nodes.size(), 2u);
    EXPECT_EQ(outcome.model->m_animations.size(), 1u);

    std::set<std::string> functions;
    for (const std::string& call : RecordedHostCalls())
    {
        const std::string name = call.substr(0, call.find(' '));
        functions.insert(name);
        EXPECT_NE(name.find("_Get"), std::string::npos) << call;
    }
    for (const char* read :
         {"msModel_GetMeshCount", "msMesh_GetVertexCount", "msVertex_GetVertex",
          "msVertex_GetBoneIndex", "msMesh_GetVertexNormalAt", "msTriangle_GetVertexIndices",
          "msModel_GetBoneAt", "msBone_GetPositionKeyAt", "msBone_GetRotationKeyAt",
          "msVertexEx_GetBoneWeights", "msVertexEx_GetExtra", "msModel_GetTotalFrames",
          "msModel_GetComment"})
        EXPECT_EQ(functions.count(read), 1u) << read;
}
