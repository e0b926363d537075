/*
 * Carries .ms3d bytes through two conversions in memory: the reader fills a host model, the export
 * turns that into a pieces model, and the writer's bytes go to LoadInputBytes under the original
 * path. Reader errors, writer errors and exhausted memory become a status with words instead of
 * leaving as exceptions. A refused export ends the path before the load, so the result then has no
 * host model.
 */
#include "tools/abcimport/load/Ms3dInput.h"

#include "abc/AbcPiecesWriter.h"
#include "abc/AbcWriteError.h"
#include "export/CarriedModelReader.h"
#include "export/RunExport.h"
#include "modellib/LinkedReadFunctions.h"
#include "ms3d/Ms3dFileError.h"
#include "ms3d/Ms3dHostModel.h"
#include "words/ConverterLines.h"

#include <algorithm>
#include <new>

namespace
{

// Starts from a fresh result, so a refusal carries no warnings or bytes from the steps that had
// already succeeded.
Ms3dExport Refused(ImportStatus status, std::string refusal)
{
    Ms3dExport out;
    out.status = status;
    out.refusal = std::move(refusal);
    return out;
}

ImportStatus StatusOf(CMs3dFileError::Kind kind)
{
    switch (kind)
    {
    case CMs3dFileError::Kind::NotMs3dFile:
        return ImportStatus::NotAbcFile;
    case CMs3dFileError::Kind::UnsupportedVersion:
        return ImportStatus::UnsupportedVersion;
    case CMs3dFileError::Kind::TooLarge:
        return ImportStatus::TooLarge;
    // Kinds with no import status of their own fall through to Damaged, as would a value outside
    // the enumeration.
    case CMs3dFileError::Kind::CutShort:
    case CMs3dFileError::Kind::BadField:
        break;
    }
    return ImportStatus::Damaged;
}

} // namespace

bool IsMs3dBytes(std::span<const unsigned char> bytes)
{
    constexpr std::string_view kMark = "MS3D000000";
    // The size test must come first: std::equal reads ten bytes, which a shorter input lacks.
    return bytes.size() >= kMark.size() &&
           std::equal(kMark.begin(), kMark.end(), bytes.begin(),
                      [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

Ms3dExport ExportMs3dBytes(const std::string& path, std::span<const unsigned char> bytes)
{
    Ms3dExport out;
    try
    {
        HostModelPtr host = MakeHostModel();
        try
        {
            ReadMs3dIntoHost(bytes, path, host.get());
        }
        catch (const CMs3dFileError& error)
        {
            return Refused(StatusOf(error.GetKind()), error.what());
        }
        // Filled on the first export and shared by later ones; being static, it outlives the
        // pointer that the options hold.
        static const msReadFunctions readers = LinkedReadFunctions();
        ExportOptions options;
        options.readFunctions = &readers;
        options.readCarried = ReadCarriedModelBlock;
        ExportOutcome exported = RunExport(host.get(), options);
        // Exhausted memory can arrive as this status or as std::bad_alloc, and both give the same
        // wordless refusal. The model is dereferenced only past this check.
        if (!exported.Exported())
            return exported.status == ExportStatus::OutOfMemory
                       ? Refused(ImportStatus::OutOfMemory, {})
                       : Refused(ImportStatus::Damaged, ExportRefusalLine(path, exported.problem));
        out.warnings = std::move(exported.warnings);
        out.file = CAbcPiecesWriter(*exported.model).Write();
    }
    catch (const CAbcWriteError& error)
    {
        return Refused(ImportStatus::Damaged, ExportRefusalLine(path, error.what()));
    }
    catch (const std::bad_alloc&)
    {
        // The import's words for memory that ran out while the file was read.
        return Refused(ImportStatus::OutOfMemory, {});
    }
    return out;
}

LoadedInput LoadMs3dBytes(const std::string& path, std::span<const unsigned char> bytes,
                          std::uint32_t lod, const JointRequest* joints, bool childModels,
                          const std::vector<std::string>& childFolders)
{
    const Ms3dExport exported = ExportMs3dBytes(path, bytes);
    if (!exported.Exported())
    {
        LoadedInput input;
        input.path = path;
        input.outcome.path = path;
        input.outcome.status = exported.status;
        input.outcome.stage = ImportStage::Load;
        input.refusal = exported.refusal;
        return input;
    }
    // The export's model goes on as the bytes of a file of pieces, read as any such input is.
    LoadedInput input = LoadInputBytes(path, exported.file, lod, joints, childModels, childFolders);
    // Put in front because the export ran first: export warnings A, B and load warning C end as A,
    // B, C, even when the load itself was refused.
    input.outcome.warnings.insert(input.outcome.warnings.begin(), exported.warnings.begin(),
                                  exported.warnings.end());
    return input;
}
