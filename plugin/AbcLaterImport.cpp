/*
 * Measures one level of detail against the size limits and only then replaces the host model's
 * contents with it. Since both counts come from the builder before anything is emptied, a refusal
 * costs the user nothing.
 */
#include "plugin/AbcLaterImport.h"

#include "abc/AbcLaterModel.h"
#include "convert/LaterMeshBuilder.h"
#include "plugin/AbcImportLimits.h"

#include <algorithm>
#include <limits>

AbcImportResult BuildLaterModel(const AbcLaterModel& model, msModel* hostModel, std::uint32_t lod)
{
    AbcImportResult result;
    result.family = AbcFamily::Later;
    const LaterMeshBuilder builder(model, lod);
    const std::uint64_t faces = builder.CountTriangles();
    const std::uint64_t vertices = builder.CountVertices();
    if (faces > kMaxImportTriangles || vertices > kMaxImportVertices)
    {
        // The counts are 64-bit but the message prints ints: 3,000,000,000 faces show as
        // 2147483647 instead of a negative number.
        const auto shown = [](std::uint64_t n)
        { return static_cast<int>(std::min<std::uint64_t>(n, std::numeric_limits<int>::max())); };
        result.message.Format("Too many faces (%d) or vertices (%d).", shown(faces),
                              shown(vertices));
        return result;
    }
    msModel_Destroy(hostModel);
    builder.Build(hostModel);
    result.status = 0;
    return result;
}
