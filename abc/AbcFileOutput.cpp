#include "abc/AbcFileOutput.h"

#include "abc/AbcWriteError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

void WriteBytesToFile(const std::vector<std::uint8_t>& bytes, const std::string& path)
{
    auto fail = [&path](int error)
    {
        throw CAbcWriteError(CAbcWriteError::Kind::CannotWrite, path,
                             std::string("cannot write the file: ") + std::strerror(error));
    };
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        fail(errno);
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeError = errno;
    // A full disk may show only when the buffered bytes are flushed.
    if (std::fclose(file) != 0 || !written)
    {
        const int error = written ? errno : writeError;
        std::remove(path.c_str());
        fail(error);
    }
}
