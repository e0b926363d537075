// The sample model of examples/sample.abc, compiled into abcimport so that it can be imported
// wherever the program was copied to.
#ifndef VORNICK_TOOLS_ABCIMPORT_RUN_BUILTINSAMPLE_H
#define VORNICK_TOOLS_ABCIMPORT_RUN_BUILTINSAMPLE_H

#include <span>
#include <string>

std::span<const unsigned char> BuiltInSampleBytes();

// The sample written to a file of its own in a fresh temporary folder, for the plug-in to open;
// both are removed again with this object.
class CBuiltInSampleFile
{
public:
    CBuiltInSampleFile();
    ~CBuiltInSampleFile();
    CBuiltInSampleFile(const CBuiltInSampleFile&) = delete;
    CBuiltInSampleFile& operator=(const CBuiltInSampleFile&) = delete;

    // Empty when the file could not be written; Problem() then says why.
    const std::string& Path() const { return m_path; }
    const std::string& Problem() const { return m_problem; }

private:
    std::string m_folder;
    std::string m_path;
    std::string m_problem;
};

#endif
