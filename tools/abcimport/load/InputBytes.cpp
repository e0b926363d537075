#include "tools/abcimport/load/InputBytes.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Closes the descriptor on every way out.
struct Descriptor
{
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            close(fd);
    }
};

} // namespace

InputBytes ReadInputBytes(const std::string& path)
{
    InputBytes input;
    // The plug-in's words for a file it cannot open, a folder among them.
    const std::string notOpened = "Error Opening: " + path;
    const Descriptor file{open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    struct stat status;
    if (file.fd < 0 || fstat(file.fd, &status) != 0)
    {
        input.problem = notOpened;
        input.reason = std::string("cannot open the file: ") + std::strerror(errno);
        return input;
    }
    if (S_ISDIR(status.st_mode))
    {
        input.problem = notOpened;
        input.reason = "cannot open the file: it is a folder";
        return input;
    }
    // The loader numbers the bytes of a file in memory in 32 bits, as the format numbers offsets.
    constexpr std::uint64_t kMaxBytes = 0xFFFFFFFFu;
    if (S_ISREG(status.st_mode) && static_cast<std::uint64_t>(status.st_size) > kMaxBytes)
    {
        input.reason = "cannot read the file: it is larger than 4 GiB";
        input.problem = "Cannot read " + path + ": it is larger than 4 GiB";
        return input;
    }
    if (S_ISREG(status.st_mode))
        input.bytes.reserve(static_cast<std::size_t>(status.st_size));
    // Read to the end rather than to the size: a pipe has none, and a file may be cut meanwhile.
    unsigned char chunk[64 * 1024];
    for (;;)
    {
        const ssize_t got = read(file.fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            input.reason = std::string("cannot read the file: ") + std::strerror(errno);
            input.problem = "Cannot read " + path + ": " + std::strerror(errno);
            input.bytes.clear();
            return input;
        }
        if (got == 0)
            return input;
        input.bytes.insert(input.bytes.end(), chunk, chunk + got);
    }
}
