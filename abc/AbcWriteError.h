// The one error a writer raises for a model the layout cannot hold, or a file it cannot write: a
// kind for callers and tests, and words that name the section, the record and the field.
#ifndef VORNICK_ABC_ABCWRITEERROR_H
#define VORNICK_ABC_ABCWRITEERROR_H

#include <stdexcept>
#include <string>

class CAbcWriteError : public std::runtime_error
{
public:
    enum class Kind
    {
        TooWide,       // a count, a text's length or an offset past the width of its field
        Inconsistent,  // records that disagree, such as a track missing for a node
        OutsideLayout, // a value the layout has no place for: a version, a weight count, a bake
        CannotWrite,   // the file could not be written
    };

    CAbcWriteError(Kind kind, const std::string& where, const std::string& problem)
        : std::runtime_error(where.empty() ? problem : where + ": " + problem), m_kind(kind)
    {
    }

    Kind GetKind() const { return m_kind; }

private:
    Kind m_kind;
};

#endif
