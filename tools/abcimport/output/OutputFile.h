// A file written in one go, every write and the close checked, the first failure's reason kept.
#ifndef VORNICK_TOOLS_ABCIMPORT_OUTPUT_OUTPUTFILE_H
#define VORNICK_TOOLS_ABCIMPORT_OUTPUT_OUTPUTFILE_H

#include <cstddef>
#include <cstdio>
#include <string>

namespace gltf
{

class COutputFile
{
public:
    explicit COutputFile(std::string path);
    ~COutputFile();
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;

    // Does nothing once a write has failed.
    void Write(const void* data, std::size_t size);
    // Writes `fill` from `written` bytes up to the next multiple of four, as GLB chunks end.
    void PadToFour(std::size_t written, char fill);

    // Empty when the whole file reached the disk; otherwise the reason.
    std::string Close();

    // Removes the file where it is a regular file.
    static void Remove(const std::string& path);

private:
    void Fail();

    std::string m_path;
    std::FILE* m_file = nullptr;
    std::string m_reason;
};

} // namespace gltf

// Whether two names are one file: the same path once made whole, or a link or another spelling of
// a file that exists. Empty names are never the same file; an output must never be its input.
bool SameFile(const std::string& a, const std::string& b);

#endif
