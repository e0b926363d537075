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

InputBytes TooLarge(const std::string& path, std::uint64_t limit)
{
    const std::string size = limit == kMaxInputBytes ? "4 GiB" : std::to_string(limit) + " bytes";
    InputBytes input;
    input.reason = "cannot read the file: it is larger than " + size;
    input.problem = "Cannot read " + path + ": it is larger than " + size;
    return input;
}

} // namespace

InputBytes ReadInputBytes(const std::string& path, std::uint64_t limit)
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
    if (S_ISREG(status.st_mode) && static_cast<std::uint64_t>(status.st_size) > limit)
        return TooLarge(path, limit);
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
        // A device such as /dev/zero has no end, and a pipe no size to check first.
        if (input.bytes.size() + static_cast<std::uint64_t>(got) > limit)
            return TooLarge(path, limit);
        input.bytes.insert(input.bytes.end(), chunk, chunk + got);
    }
}
