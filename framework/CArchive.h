// An archive on a file, for loading or storing; loaders here read its file directly.
#ifndef VORNICK_FRAMEWORK_CARCHIVE_H
#define VORNICK_FRAMEWORK_CARCHIVE_H

#include "framework/Afx.h"

class CFile;

class CArchive
{
public:
    enum Mode : UINT
    {
        store = 0,
        load = 1,
    };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr)
        : m_file(file), m_mode(mode)
    {
        (void)bufferSize;
        (void)buffer;
    }
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    ~CArchive() { Close(); }

    BOOL IsLoading() const { return (m_mode & load) != 0; }
    BOOL IsStoring() const { return !IsLoading(); }
    CFile* GetFile() const { return m_file; }
    // Lets go of the file; the file itself stays open.
    void Close() { m_file = nullptr; }

private:
    CFile* m_file;
    UINT m_mode;
};

#endif
