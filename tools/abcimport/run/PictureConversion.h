// One PNG picture written as a DTX texture, of a single run or of a batch.
#ifndef VORNICK_TOOLS_ABCIMPORT_RUN_PICTURECONVERSION_H
#define VORNICK_TOOLS_ABCIMPORT_RUN_PICTURECONVERSION_H

#include "tools/abcimport/output/Conversion.h"
#include "tools/abcimport/run/ConvertOne.h"

// The picture of `job.input` to the texture `job.output`, as `settings.dtx` asks; nothing is
// written when the picture is refused, and never over the input itself.
Conversion ConvertPicture(const ConversionJob& job, const OutputSettings& settings);

#endif
