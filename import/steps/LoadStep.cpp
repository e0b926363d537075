#include "import/steps/LoadStep.h"

#include "abc/AbcFamily.h"
#include "abc/AbcLaterModel.h"
#include "abc/AbcModel.h"
#include "framework/CException.h"
#include "framework/CFile.h"

#include <new>
#include <stdexcept>

namespace
{

ImportStatus StatusOf(const AbcFileError& error)
{
    switch (error.GetKind())
    {
    case AbcFileError::Kind::NotAnAbc:
        return ImportStatus::NotAbcFile;
    case AbcFileError::Kind::UnsupportedVersion:
        return ImportStatus::UnsupportedVersion;
    case AbcFileError::Kind::Damaged:
        break;
    }
    return ImportStatus::Damaged;
}

} // namespace

void LoadModel(CAbcModel& model, AbcLaterModel& later, CFile& file, ImportOutcome& outcome)
{
    outcome.stage = ImportStage::Load;
    model.Reset();
    later.Reset();
    try
    {
        CArchive archive(&file, CArchive::load, 4096, nullptr);
        AbcCursor cursor(file);
        outcome.family = DetectFamily(cursor);
        if (outcome.family == AbcFamily::Later)
            later.Load(cursor);
        else
            model.LoadUnbaked(archive);
        archive.Close();
        file.Close();
        outcome.loaded = true;
        return;
    }
    catch (const AbcFileError& error)
    {
        outcome.status = StatusOf(error);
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
        outcome.status = ImportStatus::CannotRead;
        outcome.readProblem = error.GetErrorMessage();
    }
}
