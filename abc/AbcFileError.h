// The one error a load raises for a file that breaks the layout: it names the section, the
// record and the file offset, in words a user can read.
#ifndef VORNICK_ABC_ABCFILEERROR_H
#define VORNICK_ABC_ABCFILEERROR_H

#include <cstdint>
#include <stdexcept>
#include <string>

class CAbcFileError : public std::runtime_error
{
public:
    // A damaged file breaks the layout; an unsupported one is intact as far as it was read, but of
    // a version whose layout is not known, and is told to the user as such.
    enum class Kind
    {
        Damaged,  // an ABC file that breaks the layout or is cut short
        NotAnAbc, // bytes that do not begin as any ABC file does
        UnsupportedVersion,
    };

    CAbcFileError(std::string where, std::string problem, std::uint64_t offset,
                  Kind kind = Kind::Damaged)
        : std::runtime_error(where.empty() ? problem : where + ": " + problem),
          m_where(std::move(where)), m_problem(std::move(problem)), m_offset(offset), m_kind(kind)
    {
    }

    Kind GetKind() const { return m_kind; }
    const std::string& Where() const { return m_where; }
    const std::string& Problem() const { return m_problem; }
    std::uint64_t Offset() const { return m_offset; }

private:
    std::string m_where;
    std::string m_problem;
    std::uint64_t m_offset;
    Kind m_kind;
};

#endif
