// The model a file holds written as read, to an ABC file or to LTA text: an ABC of either family
// saved again, LTA compiled to ABC, or an ABC of the later versions (or LTA) written as LTA. No
// host model is built: the import's limits and levels do not apply to a file written as read.
#ifndef VORNICK_TOOLS_ABCIMPORT_EXPORT_MODELFILEEXPORT_H
#define VORNICK_TOOLS_ABCIMPORT_EXPORT_MODELFILEEXPORT_H

#include "tools/abcimport/output/Conversion.h"
#include "tools/abcimport/output/ExportFormat.h"

#include <span>
#include <string>

// Whether the format writes the model read rather than the host model.
bool WritesModelFile(const ExportFormat* format);

// What to write: the model of the file `path` (as messages name it; `shown` names the input in
// problems) to `output` in `format` (.abc or .lta). A batch makes the output's folder, only once
// the file is about to be written.
struct ModelFileJob
{
    std::string path, shown, output;
    const ExportFormat* format = nullptr;
    bool makeFolder = false;
};

// Loads `bytes`, which stand for the job's file, and writes its model whole or not at all. A
// version-6 model to LTA, a load that fails or a model the format cannot hold is refused (status
// 1), a failed write is status 3; the reader's and the writer's warnings come first.
Conversion WriteModelFile(const ModelFileJob& job, std::span<const unsigned char> bytes);

// The same on the job's file, read once.
Conversion WriteModelFile(const ModelFileJob& job);

#endif
