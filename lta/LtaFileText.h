// The whole of an open file as text for the LTA reader. Bytes the file already holds in memory
// are used where they are; a file on disk is mapped where the system allows, so that a large
// text is neither copied nor given fresh pages to copy into, and read into one buffer elsewhere.
#ifndef VORNICK_LTA_LTAFILETEXT_H
#define VORNICK_LTA_LTAFILETEXT_H

#include "framework/CFile.h"

#include <cstddef>
#include <memory>
#include <string_view>

class CLtaFileText
{
public:
    // Raises the framework's exception when the read fails, CLtaFileError for a text of 4 GiB
    // or more.
    explicit CLtaFileText(CFile& file);
    ~CLtaFileText();
    CLtaFileText(const CLtaFileText&) = delete;
    CLtaFileText& operator=(const CLtaFileText&) = delete;

    std::string_view Text() const { return m_text; }

private:
    // Maps the file of that name when it still has that length; false when it cannot.
    bool Map(const char* path, std::size_t length);

    std::string_view m_text;
    std::unique_ptr<char[]> m_buffer;
    void* m_mapped = nullptr;
    std::size_t m_mappedLength = 0;
};

#endif
