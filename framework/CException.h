// The framework's exceptions: a file-layer error and an allocation failure, each with plain words.
#ifndef VORNICK_FRAMEWORK_CEXCEPTION_H
#define VORNICK_FRAMEWORK_CEXCEPTION_H

#include "framework/CObject.h"

#include <string>

class CException : public CObject
{
public:
    // What went wrong, in words a user can read.
    virtual std::string GetErrorMessage() const = 0;
};

class CFileException : public CException
{
public:
    enum Cause
    {
        none = 0,
        generic = 1,
        fileNotFound = 2,
        badSeek = 10,
        hardIO = 11,
        endOfFile = 14,
    };

    CFileException(Cause cause, std::string fileName, std::string detail)
        : m_cause(cause), m_strFileName(std::move(fileName)), m_detail(std::move(detail))
    {
    }

    std::string GetErrorMessage() const override { return m_strFileName + ": " + m_detail; }

    Cause m_cause;
    std::string m_strFileName;

private:
    std::string m_detail;
};

class CMemoryException : public CException
{
public:
    std::string GetErrorMessage() const override { return "out of memory"; }
};

#endif
