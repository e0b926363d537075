// A folder of its own under the system's temp folder for the benchmark models, removed at the end.
#ifndef VORNICK_BENCH_TEMPFOLDER_H
#define VORNICK_BENCH_TEMPFOLDER_H

#include "tests/fixtures/AbcFixture.h"

#include <filesystem>
#include <string>

namespace bench
{

// A folder of its own under the system's temp folder, removed with everything in it.
class CTempFolder
{
public:
    CTempFolder();
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Writes `bytes` as the file `name` in the folder; the result is its full path.
    std::string Write(const fixture::Bytes& bytes, const std::string& name) const;

private:
    std::filesystem::path m_path;
};

} // namespace bench

#endif
