#include "lta/LtaReader.h"

#include "lta/LtaModelBuilder.h"
#include "lta/LtaParallelRead.h"
#include "lta/LtaTree.h"

#include <memory>

void ReadLta(std::string_view text, CAbcPiecesModel& model, Warnings& warnings)
{
    model.Reset();
    try
    {
        if (ReadLtaInParallel(text, model, warnings))
            return;
        const LtaTree tree = ParseLtaText(text);
        CLtaModelBuilder(tree, warnings).Build(0, model);
    }
    catch (...)
    {
        model.Reset();
        throw;
    }
}

void ReadLta(std::span<const unsigned char> bytes, CAbcPiecesModel& model, Warnings& warnings)
{
    ReadLta(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), model,
            warnings);
}

void ReadLta(CFile& file, CAbcPiecesModel& model, Warnings& warnings)
{
    model.Reset();
    const ULONGLONG length = file.GetLength();
    if (length > LtaTree::kMaxTextBytes)
        throw CLtaFileError(LtaErrorKind::TooLarge, 1, {}, "the text is larger than 4 GiB", 0);
    // The read fills every byte: the buffer is not cleared first.
    const auto size = static_cast<std::size_t>(length);
    const std::unique_ptr<char[]> text(new char[size == 0 ? 1 : size]);
    file.Seek(0, CFile::begin);
    const CFile::Piece whole{text.get(), static_cast<UINT>(size)};
    if (file.ReadPieces(&whole, 1) != size)
        throw CFileException(CFileException::generic, std::string(file.GetFilePath().Bytes()),
                             "the file ended before its length");
    ReadLta(std::string_view(text.get(), size), model, warnings);
}

void ReadLtaFile(const std::string& path, CAbcPiecesModel& model, Warnings& warnings)
{
    CFile file;
    CFileException error(CFileException::none, path, "");
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary, &error))
        throw error;
    ReadLta(file, model, warnings);
}
