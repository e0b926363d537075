// The import pipeline run on a file by name, as the plug-in's import command runs it.
#ifndef VORNICK_TESTS_SUPPORT_IMPORTFILE_H
#define VORNICK_TESTS_SUPPORT_IMPORTFILE_H

#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "import/RunImport.h"

#include <string>

inline ImportOutcome ImportFile(CAbcModel& model, CAbcPiecesModel& pieces, const std::string& path,
                                msModel* host, const ImportOptions& options = {})
{
    return RunImport(ImportInput::Streamed(path), options, {model, pieces}, host);
}

// With a later-version model of its own, released on return: the outcome then names none.
inline ImportOutcome ImportFile(CAbcModel& model, const std::string& path, msModel* host)
{
    CAbcPiecesModel pieces;
    ImportOutcome outcome = ImportFile(model, pieces, path, host);
    outcome.pieces = nullptr;
    return outcome;
}

#endif
