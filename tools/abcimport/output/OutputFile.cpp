/*
 * Turns the failures of a binary C stream into one text instead of exceptions. Opening, writing
 * and closing each clear errno and pass a failure to Fail, which keeps the first reason, so a
 * caller can write without checking and look once at what Close returns. SameFile stands apart and
 * compares paths.
 */
#include "tools/abcimport/output/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace gltf
{

COutputFile::COutputFile(std::string path) : m_path(std::move(path))
{
    errno = 0;
    m_file = std::fopen(m_path.c_str(), "wb");
    if (!m_file)
        Fail();
}

COutputFile::~COutputFile()
{
    if (m_file)
        std::fclose(m_file);
}

void COutputFile::Fail()
{
    // Depends on errno having been cleared just before the failing call; otherwise an older error
    // would be named as the reason.
    if (m_reason.empty())
        m_reason = errno != 0 ? std::strerror(errno) : "the write failed";
}

void COutputFile::Write(const void* data, std::size_t size)
{
    if (!m_file || !m_reason.empty() || size == 0)
        return;
    errno = 0;
    if (std::fwrite(data, 1, size, m_file) != size)
        Fail();
}

void COutputFile::PadToFour(std::size_t written, char fill)
{
    // Three bytes are the most ever needed: after 6 bytes (4 - 2) % 4 = 2, and after 8 the outer
    // modulo turns 4 into 0.
    const char padding[3] = {fill, fill, fill};
    Write(padding, (4 - written % 4) % 4);
}

std::string COutputFile::Close()
{
    if (m_file)
    {
        errno = 0;
        // The last buffered bytes reach the disk only here; a full disk often shows first now.
        if (std::fclose(m_file) != 0)
            Fail();
        // Keeps the destructor from closing the stream again; a second Close just returns the same
        // reason.
        m_file = nullptr;
    }
    return m_reason;
}

void COutputFile::Remove(const std::string& path)
{
    std::error_code ignored;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ignored)))
        std::filesystem::remove(path, ignored);
}

} // namespace gltf

bool SameFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    std::error_code error;
    if (std::filesystem::absolute(a, error).lexically_normal() ==
        std::filesystem::absolute(b, error).lexically_normal())
        return true;
    std::error_code unknown;
    return std::filesystem::equivalent(a, b, unknown) && !unknown;
}
