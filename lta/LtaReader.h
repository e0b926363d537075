// Reads an LTA text model (lt-model-0) into the same model the ABC reader fills, with what
// compiling adds. Refusals raise CLtaFileError (kind, line, node kind, words); node kinds the
// reader does not know are skipped with a warning record.
#ifndef VORNICK_LTA_LTAREADER_H
#define VORNICK_LTA_LTAREADER_H

#include "abc/AbcPiecesModel.h"
#include "framework/CFile.h"
#include "lta/LtaFileError.h"
#include "warning/Warning.h"

#include <span>
#include <string>
#include <string_view>

// Empties `model` and fills it from the text; after a refusal it is empty again. Warnings are
// appended to `warnings`.
void ReadLta(std::string_view text, CAbcPiecesModel& model, Warnings& warnings);
void ReadLta(std::span<const unsigned char> bytes, CAbcPiecesModel& model, Warnings& warnings);

// The whole of an open file, from its start: a large file on disk is mapped, not copied, where
// the system allows. A read that fails raises the framework's exception.
void ReadLta(CFile& file, CAbcPiecesModel& model, Warnings& warnings);

// A file by name: CFileException when it cannot be opened.
void ReadLtaFile(const std::string& path, CAbcPiecesModel& model, Warnings& warnings);

#endif
