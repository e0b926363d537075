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

LoadedInput Refused(const std::string& path, ImportStatus status, std::string refusal)
{
    LoadedInput input;
    input.path = path;
    input.outcome.path = path;
    input.outcome.status = status;
    input.outcome.stage = ImportStage::Load;
    input.refusal = std::move(refusal);
    return input;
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
    return bytes.size() >= kMark.size() &&
           std::equal(kMark.begin(), kMark.end(), bytes.begin(),
                      [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

LoadedInput LoadMs3dBytes(const std::string& path, std::span<const unsigned char> bytes,
                          std::uint32_t lod, const JointRequest* joints, bool childModels,
                          const std::vector<std::string>& childFolders)
{
    std::vector<std::uint8_t> file;
    Warnings exportWarnings;
    try
    {
        HostModelPtr host = MakeHostModel();
        try
        {
            ReadMs3dIntoHost(bytes, path, host.get());
        }
        catch (const CMs3dFileError& error)
        {
            return Refused(path, StatusOf(error.GetKind()), error.what());
        }
        static const msReadFunctions readers = LinkedReadFunctions();
        ExportOptions options;
        options.readFunctions = &readers;
        options.readCarried = ReadCarriedModelBlock;
        ExportOutcome exported = RunExport(host.get(), options);
        if (!exported.Exported())
            return Refused(path,
                           exported.status == ExportStatus::OutOfMemory ? ImportStatus::OutOfMemory
                                                                        : ImportStatus::Damaged,
                           ExportRefusalLine(path, exported.problem));
        exportWarnings = std::move(exported.warnings);
        file = CAbcPiecesWriter(*exported.model).Write();
    }
    catch (const CAbcWriteError& error)
    {
        return Refused(path, ImportStatus::Damaged, ExportRefusalLine(path, error.what()));
    }
    catch (const std::bad_alloc&)
    {
        // The import's words for memory that ran out while the file was read.
        return Refused(path, ImportStatus::OutOfMemory, {});
    }
    // The export's model goes on as the bytes of a file of pieces, read as any such input is.
    LoadedInput input = LoadInputBytes(path, file, lod, joints, childModels, childFolders);
    input.outcome.warnings.insert(input.outcome.warnings.begin(), exportWarnings.begin(),
                                  exportWarnings.end());
    return input;
}
