/*
 * Reads a file with a single system call into a buffer the caller can reuse, sizing it from fstat
 * first.
 */
#include "bench/WholeFile.h"

#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bench
{

void ReadWholeFile(const std::string& path, std::vector<char>& bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path);
    struct stat status = {};
    ::fstat(fd, &status);
    bytes.resize(static_cast<std::size_t>(status.st_size));
    const ssize_t got = ::read(fd, bytes.data(), bytes.size());
    ::close(fd);
    // A short read is an error, not a reason to loop; on Linux this includes files beyond about 2
    // GB, the most one read returns.
    if (got < 0 || static_cast<std::size_t>(got) != bytes.size())
        throw std::runtime_error("cannot read " + path + " in one read");
}

} // namespace bench
