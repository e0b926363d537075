/*
 * Opens, measures and reads a file in one piece; a file that fails at any of these steps comes
 * back as a reason without bytes, whether the framework reports it by return value or by
 * exception.
 */
#include "import/children/ChildFileRead.h"

#include "framework/CFile.h"

namespace
{

// The framework's words begin with the file's name, which the record holds already.
std::string WithoutPath(const std::string& words, const std::string& path)
{
    const std::string prefix = path + ": ";
    return words.compare(0, prefix.size(), prefix) == 0 ? words.substr(prefix.size()) : words;
}

} // namespace

ChildFileBytes ReadChildFileWhole(const std::string& path)
{
    ChildFileBytes read;
    CFile file;
    CFileException error(CFileException::none, path, "");
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary, &error))
    {
        read.reason = "cannot open the file: " + WithoutPath(error.GetErrorMessage(), path);
        return read;
    }
    // Tested before the resize, so that the length survives the narrowing to UINT in the piece
    // below.
    if (file.GetLength() > static_cast<UINT>(-1))
    {
        read.reason = "it is larger than 4 GiB";
        return read;
    }
    read.bytes.resize(static_cast<std::size_t>(file.GetLength()));
    const CFile::Piece whole{read.bytes.data(), static_cast<UINT>(read.bytes.size())};
    try
    {
        if (file.ReadPieces(&whole, 1) == read.bytes.size())
            return read;
        read.reason = "cannot read the file: it ended before its length";
    }
    catch (const CException& failed)
    {
        read.reason = "cannot read the file: " + WithoutPath(failed.GetErrorMessage(), path);
    }
    // The buffer already has the file's full length, whatever part of it was read, so it must not
    // go out beside the reason.
    read.bytes.clear();
    return read;
}
