// Files around a run of abcimport: where outputs go and reading them back.
#ifndef VORNICK_TESTS_SUPPORT_TESTFILES_H
#define VORNICK_TESTS_SUPPORT_TESTFILES_H

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tooltest
{

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// `name` in the tests' temporary folder.
inline std::string Output(const std::string& name)
{
    return (std::filesystem::path(testing::TempDir()) / name).string();
}

} // namespace tooltest

#endif
