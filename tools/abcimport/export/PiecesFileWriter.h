// The ABC and LTA outputs: a loaded model of pieces (an ABC or LTA input, or an .ms3d input
// through the export) written with the ABC writer or as LTA text, whole or not at all.
#ifndef VORNICK_TOOLS_ABCIMPORT_EXPORT_PIECESFILEWRITER_H
#define VORNICK_TOOLS_ABCIMPORT_EXPORT_PIECESFILEWRITER_H

#include "abc/AbcPiecesModel.h"
#include "tools/abcimport/output/ExportResult.h"

#include <string>

// Null `model` (an input of version 6, or one through the plug-in module) is not exportable.
ExportResult WritePiecesFile(const CAbcPiecesModel* model, const std::string& path,
                             const ExportFormat& format);

#endif
