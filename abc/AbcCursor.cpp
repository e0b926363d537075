/*
 * Checks offsets and record counts against the file's size and turns each failure into a
 * CAbcFileError. The throwing members share Where(), which builds the place from the section,
 * record and part last set, so readers must keep these labels current as they go. Fail reports the
 * current position, while FailAt takes the offset of a field that has already been read.
 */
#include "abc/AbcCursor.h"

void CAbcCursor::Seek(std::uint64_t offset)
{
    if (offset > m_size)
        FailAt(offset, "offset " + std::to_string(offset) + " lies outside the file of " +
                           std::to_string(m_size) + " bytes");
    m_file.Seek(static_cast<LONGLONG>(offset), CFile::begin);
}

void CAbcCursor::RequireRecords(std::uint64_t count, std::uint64_t bytesEach, const char* what,
                                std::uint64_t promised)
{
    // Promised bytes can exceed what is left; the test keeps the unsigned difference from wrapping
    // to a huge number.
    const std::uint64_t left = Remaining() > promised ? Remaining() - promised : 0;
    // Dividing avoids an overflow of count * bytesEach. With 100 bytes left, 20 promised and 12
    // bytes each, 80 / 12 allows 6 records and refuses 7.
    if (bytesEach == 0 || count <= left / bytesEach)
        return;
    std::string problem = std::string("the file announces ") + std::to_string(count) + " " + what +
                          " of at least " + std::to_string(bytesEach) + " bytes each at offset " +
                          std::to_string(Position()) + ", but only " + std::to_string(Remaining()) +
                          " bytes are left";
    if (promised != 0)
        problem += ", of which earlier counts need " + std::to_string(promised);
    Fail(problem);
}

void CAbcCursor::Fail(const std::string& problem) const
{
    throw CAbcFileError(Where(), problem, Position());
}

void CAbcCursor::FailAt(std::uint64_t offset, const std::string& problem) const
{
    throw CAbcFileError(Where(), problem, offset);
}

void CAbcCursor::FailShort(std::uint64_t count) const
{
    Fail("the file ends at offset " + std::to_string(m_size) + ", but " + std::to_string(count) +
         " more bytes are needed at offset " + std::to_string(Position()));
}

std::string CAbcCursor::Where() const
{
    std::string where;
    if (m_section)
        where = std::string(m_section) + " section";
    auto add = [&where](const char* name, std::uint64_t index)
    {
        if (!name)
            return;
        if (!where.empty())
            where += ", ";
        where += name;
        // Appended in two steps: GCC 12 at -O3 warns falsely about " " + std::to_string(...).
        if (index != kNoIndex)
            where.append(" ").append(std::to_string(index));
    };
    add(m_record, m_recordIndex);
    // A part is named only under its record, as in "Animation section, animation 3, key 5".
    if (m_record)
        add(m_part, m_partIndex);
    return where;
}
