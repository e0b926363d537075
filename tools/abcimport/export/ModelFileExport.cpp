/*
 * Turns the bytes of a model file into an ABC file or LTA text without building a host model. The
 * job overload reads the file and, for an .ms3d, first has it exported; both kinds of input then
 * meet in the overload that takes bytes. That one loads either a CAbcModel or a CAbcPiecesModel,
 * builds the whole output in memory, makes the folder if asked and only then writes. Failures and
 * warnings gather in one Conversion, whose status, problems and counts are the result.
 */
#include "tools/abcimport/export/ModelFileExport.h"

#include "abc/AbcFileOutput.h"
#include "abc/AbcGeometryWriter.h"
#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "abc/AbcPiecesWriter.h"
#include "abc/AbcWriteError.h"
#include "framework/CFile.h"
#include "import/steps/LoadStep.h"
#include "lta/LtaWriter.h"
#include "tools/abcimport/load/LoadedInput.h"
#include "tools/abcimport/load/Ms3dInput.h"
#include "words/ConverterLines.h"
#include "words/ImportRefusal.h"

#include <filesystem>
#include <new>
#include <system_error>

namespace
{

// The words after the path that the writer's message begins with.
std::string WithoutPath(const std::string& words, const std::string& path)
{
    // The words come back unchanged when they do not begin with the path, a colon and a space, so
    // this may be called on text that has no such prefix.
    const std::string prefix = path + ": ";
    return words.starts_with(prefix) ? words.substr(prefix.size()) : words;
}

// Takes the conversion by value and adds to it, so warnings gathered before the refusal stay in
// front of it in the list of problems.
Conversion Refused(Conversion conversion, ExitStatus status, const std::string& subject,
                   const std::string& text)
{
    conversion.status = status;
    conversion.problems.push_back({subject, text});
    return conversion;
}

// What the summary line counts: the meshes and triangles an import of the model would make of
// its most detailed level.
void CountMeshes(const CAbcModel* geometry, const CAbcPiecesModel* pieces, Conversion& conversion)
{
    // Exactly one of the two pointers is set: a null geometry means that pieces must not be null.
    if (geometry)
    {
        conversion.meshes = geometry->CountNodes();
        conversion.triangles = geometry->m_triangleCount;
        return;
    }
    // Each piece counts as a mesh, even one without levels, which adds no triangles. Pieces whose
    // first levels have 10 and 20 triangles give 2 meshes and 30 triangles, however many coarser
    // levels follow.
    conversion.meshes = pieces->m_pieces.size();
    for (const AbcPiecesPiece& piece : pieces->m_pieces)
        conversion.triangles += piece.lods.empty() ? 0 : piece.lods[0].triangles.size();
}

// Gives the text as bytes, so that LTA goes through the same file write as ABC. What the LTA
// writer left out becomes warnings under the output's name, since they concern the file written
// and not the input.
std::vector<std::uint8_t> LtaBytes(const CAbcPiecesModel& model, const std::string& output,
                                   Conversion& conversion)
{
    Warnings leftOut;
    std::string text;
    WriteLta(model, text, leftOut);
    for (const Warning& warning : leftOut)
        conversion.problems.push_back({output, "warning: " + WarningLine(warning)});
    return {text.begin(), text.end()};
}

// The system's reason alone, after the path and the writer's own words.
std::string Reason(const CAbcWriteError& error, const std::string& output)
{
    // The inner call takes off the output path and the outer one the writer's phrase: "out.abc:
    // cannot write the file: disk full" becomes "disk full". The caller puts its own phrase in
    // front, which would otherwise say the same thing twice.
    return WithoutPath(WithoutPath(error.what(), output), "cannot write the file");
}

// A batch's folder is made only now, so that a folder of refused files stays unmade.
bool MakeFolder(const std::string& output, bool make, Conversion& conversion)
{
    // An output without a folder part has an empty parent path, and there is nothing to make for
    // it. The error code then stays clear, as it does when the folder already exists, and the
    // result is true.
    const std::filesystem::path folder = std::filesystem::path(output).parent_path();
    std::error_code error;
    if (make && !folder.empty())
        std::filesystem::create_directories(folder, error);
    if (!error)
        return true;
    conversion.status = kExitCannotWrite;
    conversion.problems.push_back({folder.string(), "cannot make the folder: " + error.message()});
    return false;
}

} // namespace

bool WritesModelFile(const ExportFormat* format)
{
    // A null format gives false, so callers need not test for it first.
    return format && (format->writer == ExportWriter::kAbc || format->writer == ExportWriter::kLta);
}

Conversion WriteModelFile(const ModelFileJob& job, std::span<const unsigned char> bytes)
{
    const std::string& path = job.path;
    const std::string& shown = job.shown;
    const std::string& output = job.output;
    const ExportFormat& format = *job.format;
    Conversion conversion;
    ImportOutcome outcome;
    outcome.path = path;
    // Both models are made up front because the family is known only after the load; later steps
    // use the one that outcome.family points to.
    auto geometry = std::make_unique<CAbcModel>();
    auto pieces = std::make_unique<CAbcPiecesModel>();
    try
    {
        CFile file;
        if (!file.OpenMemory(path.c_str(), bytes.data(), bytes.size()))
            return Refused(conversion, kExitRefused, shown,
                           "Cannot read " + path + ": " + LargerThan(kMaxInputBytes));
        LoadModel(*geometry, *pieces, file, outcome);
    }
    catch (const std::bad_alloc&)
    {
        // Running out of memory is recorded as a load status, so it is reported through the same
        // refusal message as other failed loads.
        outcome.status = ImportStatus::OutOfMemory;
    }
    // The reader's warnings are added before the load is judged, so a refused file still shows
    // them.
    for (const Warning& warning : outcome.readWarnings)
        conversion.problems.push_back({shown, "warning: " + WarningLine(warning)});
    if (!outcome.loaded)
        return Refused(conversion, kExitRefused, shown, ImportMessage(outcome));
    const bool family6 = outcome.family == AbcFamily::Geometry;
    if (family6 && format.writer == ExportWriter::kLta)
        return Refused(conversion, kExitRefused, shown,
                       "a version-6 model cannot be written as LTA, which holds the models of "
                       "versions 9 to 12; write it as .abc");
    try
    {
        // The output is complete in memory before the folder is made or the file opened. A model
        // that the format cannot hold therefore throws here and leaves neither behind.
        const std::vector<std::uint8_t> written = format.writer == ExportWriter::kLta
                                                      ? LtaBytes(*pieces, output, conversion)
                                                  : family6 ? CAbcGeometryWriter(*geometry).Write()
                                                            : CAbcPiecesWriter(*pieces).Write();
        if (!MakeFolder(output, job.makeFolder, conversion))
            return conversion;
        WriteBytesToFile(written, output);
        // Reached only when the write did not throw, so a failed output is not listed as written.
        conversion.written.push_back(output);
    }
    catch (const CAbcWriteError& error)
    {
        // The same exception type carries two outcomes: a failed write is reported against the
        // output with its own exit status, anything else against the input as a refusal.
        if (error.GetKind() == CAbcWriteError::Kind::CannotWrite)
            return Refused(conversion, kExitCannotWrite, output,
                           "cannot write the output file: " + Reason(error, output));
        return Refused(conversion, kExitRefused, shown,
                       "cannot be written as ." + std::string(format.name) + ": " + error.what());
    }
    catch (const CLtaWriteError& error)
    {
        return Refused(conversion, kExitRefused, shown,
                       "cannot be written as LTA: " + std::string(error.what()));
    }
    catch (const std::bad_alloc&)
    {
        return Refused(conversion, kExitRefused, shown,
                       "out of memory while writing ." + std::string(format.name));
    }
    // Counting comes last, so a refused or failed conversion adds nothing to the summary's meshes
    // and triangles.
    CountMeshes(family6 ? geometry.get() : nullptr, family6 ? nullptr : pieces.get(), conversion);
    return conversion;
}

Conversion WriteModelFile(const ModelFileJob& job)
{
    const std::string& path = job.path;
    InputBytes read;
    try
    {
        read = ReadInputBytes(path);
    }
    catch (const std::bad_alloc&)
    {
        return Conversion::Failed(kExitRefused, job.shown,
                                  "Out of memory while reading " + path + ".");
    }
    // The outcome is filled by hand because no load took place; the stage tells ImportMessage that
    // the reading failed.
    if (read.status != ImportStatus::Imported)
    {
        ImportOutcome outcome;
        outcome.path = path;
        outcome.stage = ImportStage::Read;
        outcome.status = read.status;
        outcome.readProblem = read.problem;
        return Conversion::Failed(kExitRefused, job.shown, ImportMessage(outcome));
    }
    // The kind of file is told from its bytes, not from the extension of its path.
    if (!IsMs3dBytes(read.bytes))
        return WriteModelFile(job, read.bytes);
    // An .ms3d file is the model the export pipeline makes of it.
    const Ms3dExport exported = ExportMs3dBytes(path, read.bytes);
    if (!exported.Exported())
    {
        ImportOutcome outcome;
        outcome.path = path;
        outcome.stage = ImportStage::Load;
        outcome.status = exported.status;
        return Conversion::Failed(kExitRefused, job.shown,
                                  exported.refusal.empty() ? ImportMessage(outcome)
                                                           : exported.refusal);
    }
    // The exported bytes stand in for the file, while the job keeps the original path, so messages
    // still name the .ms3d.
    Conversion conversion = WriteModelFile(job, exported.file);
    std::vector<Problem> warnings;
    for (const Warning& warning : exported.warnings)
        warnings.push_back({job.shown, "warning: " + WarningLine(warning)});
    // These warnings arose before the load, so they go in front of what the second step reported,
    // and they are kept even when that step refused the model.
    conversion.problems.insert(conversion.problems.begin(), warnings.begin(), warnings.end());
    return conversion;
}
