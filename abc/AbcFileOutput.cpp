#include "abc/AbcFileOutput.h"

#include "abc/AbcWriteError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

void WriteBytesToFile(const std::vector<std::uint8_t>& bytes, const std::string& path)
{
    auto failWith = [&path](const std::string& reason)
    {
        throw CAbcWriteError(CAbcWriteError::Kind::CannotWrite, path,
                             "cannot write the file: " + reason);
    };
    auto fail = [&failWith](int error) { failWith(std::strerror(error)); };
    // The bytes go to a file beside the target first, so a write that fails (a full disk, say)
    // leaves a file that was there as it was.
    const std::string part = path + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (!file)
        fail(errno);
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeError = errno;
    // A full disk may show only when the buffered bytes are flushed.
    if (std::fclose(file) != 0 || !written)
    {
        const int error = written ? errno : writeError;
        std::remove(part.c_str());
        fail(error);
    }
    std::error_code renamed;
    std::filesystem::rename(part, path, renamed);
    if (renamed)
    {
        std::remove(part.c_str());
        failWith(renamed.message());
    }
}
