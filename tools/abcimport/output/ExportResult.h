// What an export of a model to a file came to.
#ifndef VORNICK_TOOLS_ABCIMPORT_OUTPUT_EXPORTRESULT_H
#define VORNICK_TOOLS_ABCIMPORT_OUTPUT_EXPORTRESULT_H

#include "tools/abcimport/output/ExportCheck.h"
#include "tools/abcimport/output/ExportFormat.h"
#include "warning/Warning.h"

#include <cstdint>
#include <string>

struct ExportResult
{
    enum Status
    {
        kWritten,
        kModelNotExportable, // the format cannot hold the model; nothing was written
        kCannotWrite,
    };
    Status status = kWritten;
    std::string message; // empty when written
    // What the written file changed of the model (names .ms3d cannot hold as they are).
    Warnings warnings{};
};

// kModelNotExportable for a model `format` cannot hold, pointing to the host JSON, which can.
ExportResult NotExportable(const CExportError& error, const ExportFormat& format);

#endif
