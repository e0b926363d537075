/*
 * Keeps the benchmark files in a folder that lives as long as its object, and writes each one
 * through to the disk before handing out its path.
 */
#include "bench/TempFolder.h"

#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace bench
{

// The process id keeps benchmarks running at the same time out of each other's folders.
CTempFolder::CTempFolder()
    : m_path(std::filesystem::temp_directory_path() /
             ("vornick-bench-" + std::to_string(::getpid())))
{
    std::filesystem::create_directories(m_path);
}

CTempFolder::~CTempFolder()
{
    // With an error code remove_all reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string CTempFolder::Write(const fixture::Bytes& bytes, const std::string& name) const
{
    const std::string path = (m_path / name).string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool written = fd >= 0;
    // One write may take fewer bytes than asked, so the rest is offered again from `done`; a
    // result of zero or less ends the loop as a failure.
    for (std::size_t done = 0; written && done < bytes.size();)
    {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        written = wrote > 0;
        done += written ? static_cast<std::size_t>(wrote) : 0;
    }
    // Flushed to the disk now, so that no write-back runs while the benchmarks read the file.
    written = written && ::fsync(fd) == 0;
    // Closed before the throw, so a failed write does not leak the descriptor.
    if (fd >= 0)
        ::close(fd);
    if (!written)
        throw std::runtime_error("cannot write the benchmark model " + path);
    return path;
}

} // namespace bench
