// Why a model cannot be written as LTA: a number that is no finite value, two nodes or shapes of
// one name (LTA names them by name), text past 4 GiB, or a file that cannot be written.
#ifndef VORNICK_LTA_LTAWRITEERROR_H
#define VORNICK_LTA_LTAWRITEERROR_H

#include <stdexcept>
#include <string>

class CLtaWriteError : public std::runtime_error
{
public:
    enum class Kind
    {
        NotFinite,     // subject: the field that holds it
        DuplicateName, // subject: the name two nodes or two shapes share
        TooLarge,
        CannotWrite, // subject: the file
    };

    CLtaWriteError(Kind kind, std::string subject, const std::string& words)
        : std::runtime_error(words), m_kind(kind), m_subject(std::move(subject))
    {
    }

    Kind GetKind() const { return m_kind; }
    const std::string& Subject() const { return m_subject; }

private:
    Kind m_kind;
    std::string m_subject;
};

#endif
