/*
 * Checks counts and texts against the width of their fields before any byte of them goes out, and
 * turns a refusal into a CAbcWriteError. Its place comes from Where, which joins the section,
 * record and part that the setters last named.
 */
#include "abc/AbcByteSink.h"

#include <limits>

void CAbcByteSink::Count(std::uint64_t count, const char* what)
{
    if (count > std::numeric_limits<std::uint32_t>::max())
        Fail(CAbcWriteError::Kind::TooWide, "the model holds " + std::to_string(count) + " " +
                                                what + ", more than a 32-bit count can say");
    U32(static_cast<std::uint32_t>(count));
}

void CAbcByteSink::Text(std::string_view bytes, const char* what)
{
    // Exactly 65535 bytes still pass; the check comes first because the cast below would silently
    // cut a longer length.
    if (bytes.size() > std::numeric_limits<std::uint16_t>::max())
        Fail(CAbcWriteError::Kind::TooWide, std::string("the ") + what + " is " +
                                                std::to_string(bytes.size()) +
                                                " bytes long; a text holds at most 65535");
    U16(static_cast<std::uint16_t>(bytes.size()));
    Raw(bytes.data(), bytes.size());
}

void CAbcByteSink::Fail(CAbcWriteError::Kind kind, const std::string& problem) const
{
    throw CAbcWriteError(kind, Where(), problem);
}

std::string CAbcByteSink::Where() const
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
        if (index != kNoIndex)
            where.append(" ").append(std::to_string(index));
    };
    // A part is named only under a record: "Animation section, animation 2, keyframe 3".
    add(m_record, m_recordIndex);
    if (m_record)
        add(m_part, m_partIndex);
    return where;
}
