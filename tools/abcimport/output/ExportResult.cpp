#include "tools/abcimport/output/ExportResult.h"

ExportResult NotExportable(const CExportError& error, const ExportFormat& format)
{
    return {ExportResult::kModelNotExportable,
            std::string(error.what()) + "; " + std::string(format.name) +
                " cannot hold it (write .json to keep it as it is)"};
}
