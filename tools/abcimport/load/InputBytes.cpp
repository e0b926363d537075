#include "tools/abcimport/load/LoadedInput.h"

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

InputBytes Refused(ImportStatus status, std::string problem)
{
    InputBytes input;
    input.status = status;
    input.problem = std::move(problem);
    return input;
}

InputBytes TooLarge(std::uint64_t limit)
{
    return Refused(ImportStatus::CannotRead, LargerThan(limit));
}

} // namespace

InputBytes ReadInputBytes(const std::string& path, std::uint64_t limit)
{
    const Descriptor file{open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    struct stat status;
    if (file.fd < 0 || fstat(file.fd, &status) != 0)
        return Refused(ImportStatus::CannotOpen, std::strerror(errno));
    // A folder is not opened, as the plug-in's open refuses it.
    if (S_ISDIR(status.st_mode))
        return Refused(ImportStatus::CannotOpen, "it is a folder");
    if (S_ISREG(status.st_mode) && static_cast<std::uint64_t>(status.st_size) > limit)
        return TooLarge(limit);
    InputBytes input;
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
            return Refused(ImportStatus::CannotRead, std::strerror(errno));
        if (got == 0)
            return input;
        // A device such as /dev/zero has no end, and a pipe no size to check first.
        if (input.bytes.size() + static_cast<std::uint64_t>(got) > limit)
            return TooLarge(limit);
        input.bytes.insert(input.bytes.end(), chunk, chunk + got);
    }
}
