/*
 * Writes a model of pieces as LTA text or, for every other writer kind, as ABC bytes. Either way
 * the content is complete in memory before WriteBytesToFile gets it, and the writers' exceptions
 * become an ExportResult here. Exceptions of other types pass on to the caller.
 */
#include "tools/abcimport/export/PiecesFileWriter.h"

#include "abc/AbcFileOutput.h"
#include "abc/AbcPiecesWriter.h"
#include "abc/AbcWriteError.h"
#include "lta/LtaWriteError.h"
#include "lta/LtaWriter.h"

ExportResult WritePiecesFile(const CAbcPiecesModel* model, const std::string& path,
                             const ExportFormat& format)
{
    // Tested before anything dereferences the model; the message names the inputs that do provide
    // one.
    if (model == nullptr)
        return {ExportResult::kModelNotExportable,
                "." + std::string(format.name) +
                    " is written from a file of pieces (versions 9 to 12), an LTA file or an "
                    ".ms3d file read in process"};
    ExportResult result;
    try
    {
        // The file is made whole in memory first, so a model the format cannot hold leaves any
        // file of that name as it was.
        if (format.writer == ExportWriter::kLta)
        {
            std::string text;
            // Warnings go straight into the result, so they reach the caller only when the write
            // succeeds; the catch blocks return a fresh result.
            WriteLta(*model, text, result.warnings);
            WriteBytesToFile(std::vector<std::uint8_t>(text.begin(), text.end()), path);
        }
        else
            WriteBytesToFile(CAbcPiecesWriter(*model).Write(), path);
    }
    catch (const CAbcWriteError& error)
    {
        // Separates a failure to write the file from a model the format cannot hold.
        const bool unwritten = error.GetKind() == CAbcWriteError::Kind::CannotWrite;
        return {unwritten ? ExportResult::kCannotWrite : ExportResult::kModelNotExportable,
                error.what()};
    }
    catch (const CLtaWriteError& error)
    {
        const bool unwritten = error.GetKind() == CLtaWriteError::Kind::CannotWrite;
        return {unwritten ? ExportResult::kCannotWrite : ExportResult::kModelNotExportable,
                error.what()};
    }
    return result;
}
