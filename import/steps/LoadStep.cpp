/*
 * Loads an open file into one of two models and turns the exceptions it catches into a status in
 * `outcome`. The text format is tested first, then the binary family, and that answer selects the
 * reader. `loaded` is set only once the file has been read and closed; a failure does not clear
 * it, so `outcome` should come in fresh.
 */
#include "import/steps/LoadStep.h"

#include "abc/AbcFamily.h"
#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "framework/CException.h"
#include "framework/CFile.h"
#include "lta/LtaReader.h"

#include <new>
#include <stdexcept>

namespace
{

ImportStatus StatusOf(const CAbcFileError& error)
{
    switch (error.GetKind())
    {
    case CAbcFileError::Kind::NotAnAbc:
        return ImportStatus::NotAbcFile;
    case CAbcFileError::Kind::UnsupportedVersion:
        return ImportStatus::UnsupportedVersion;
    case CAbcFileError::Kind::Damaged:
        break;
    }
    // Reached by Damaged, which leaves the switch by its break.
    return ImportStatus::Damaged;
}

} // namespace

void LoadModel(CAbcModel& model, CAbcPiecesModel& pieces, CFile& file, ImportOutcome& outcome)
{
    outcome.stage = ImportStage::Load;
    model.Reset();
    pieces.Reset();
    try
    {
        // Said as such rather than as the first section cut short at offset 0.
        if (file.GetLength() == 0)
            throw CAbcFileError({}, "the file is empty", 0);
        CArchive archive(&file, CArchive::load, 4096, nullptr);
        CAbcCursor cursor(file);
        outcome.lta = IsLtaText(cursor);
        // Family and text flag are stored before the records are read, so a caller can still tell
        // the family when the load then fails.
        outcome.family = outcome.lta ? AbcFamily::Pieces : DetectFamily(cursor);
        if (outcome.lta)
            ReadLta(file, pieces, outcome.readWarnings);
        else if (outcome.family == AbcFamily::Pieces)
            pieces.Load(cursor);
        else
            model.LoadUnbaked(archive);
        archive.Close();
        file.Close();
        outcome.loaded = true;
        return;
    }
    catch (const CAbcFileError& error)
    {
        outcome.status = StatusOf(error);
        // Copied, because the caught error ends with this handler while callers read its words
        // later.
        outcome.fileError = error;
    }
    catch (const std::bad_alloc&)
    {
        outcome.status = ImportStatus::OutOfMemory;
    }
    catch (const std::length_error&)
    {
        // An array larger than the address space: only a 32-bit build can get here.
        outcome.status = ImportStatus::OutOfMemory;
    }
    catch (const CException& error)
    {
        // A read that failed, as opposed to bad contents: its words go to `readProblem`, and
        // `fileError` is not set.
        outcome.status = ImportStatus::CannotRead;
        outcome.readProblem = error.GetErrorMessage();
    }
}
