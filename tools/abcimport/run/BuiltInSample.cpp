/*
 * Offers the sample as a view of bytes linked into the program, or as a temporary file for code
 * that can open files only. The file's folder lives as long as its object, whose owner must look
 * at the path before using it.
 */
#include "tools/abcimport/run/BuiltInSample.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

extern const unsigned char kSampleAbc[];
extern const std::size_t kSampleAbc_size;

std::span<const unsigned char> BuiltInSampleBytes()
{
    return {kSampleAbc, kSampleAbc_size};
}

CBuiltInSampleFile::CBuiltInSampleFile()
{
    std::error_code error;
    const std::string base = std::filesystem::temp_directory_path(error).string();
    std::string pattern = (error ? std::string("/tmp") : base) + "/abcimport-XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer that ends in a
    // null.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
    {
        m_problem = "cannot make a temporary folder: " + std::string(std::strerror(errno));
        return;
    }
    // Set before the file is written, so that the destructor removes the folder even when the
    // writing fails.
    m_folder = name.data();
    const std::string path = m_folder + "/sample.abc";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const auto bytes = BuiltInSampleBytes();
    const bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = file && std::fclose(file) == 0;
    if (written && closed)
        m_path = path;
    else
        m_problem = "cannot write " + path + ": " + std::strerror(errno);
}

CBuiltInSampleFile::~CBuiltInSampleFile()
{
    if (m_folder.empty())
        return;
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
}
