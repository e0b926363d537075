// The model comment, which a modeller older than the joints' extensions lacks.
#include "modellib/ReadHelpers.h"

using namespace modellib;

extern "C"
{

    MSLIB_API void MSLIB_CALL msModel_SetComment(msModel* model, const char* comment)
    {
        if (HostModel* host = FromHandle(model))
        {
            host->animated = true;
            host->comment = comment != nullptr ? comment : "";
        }
    }

    MSLIB_API int MSLIB_CALL msModel_GetComment(msModel* model, char* comment, int maxLength)
    {
        const HostModel* host = FromHandle(model);
        if (host == nullptr)
            return 0;
        CopyOut(host->comment, comment, maxLength);
        return CountOf(host->comment.size());
    }

} // extern "C"
