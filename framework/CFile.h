// A file opened for reading in binary, with a read buffer so that the many small reads of a
// loader cost a copy each, not a system call each; or bytes already in memory, read the same way
// with the whole of them as the buffer.
#ifndef VORNICK_FRAMEWORK_CFILE_H
#define VORNICK_FRAMEWORK_CFILE_H

#include "framework/CException.h"
#include "framework/CObject.h"
#include "framework/CString.h"

#include <cstdio>
#include <cstring>
#include <memory>

class CFile : public CObject
{
public:
    enum OpenFlags : UINT
    {
        modeRead = 0x0000,
        shareCompat = 0x0000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT
    {
        begin = 0,
        current = 1,
        end = 2,
    };

    CFile() = default;
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens for reading; false on any failure (and `error`, when given, says why).
    BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr);
    // Reads `length` bytes at `bytes` as the file `fileName`; they must outlive the file. False
    // when they are more than the buffer's 32-bit positions can number.
    BOOL OpenMemory(LPCTSTR fileName, const unsigned char* bytes, ULONGLONG length);
    void Close();

    ULONGLONG Seek(LONGLONG offset, UINT from);
    ULONGLONG GetPosition() const { return m_bufferStart + m_bufferPos; }
    ULONGLONG GetLength() const { return m_length; }
    const CString& GetFilePath() const { return m_path; }

    // Reads up to `count` bytes; the result is how many arrived (fewer only at the end, which is
    // where the file ended when it was opened: a file that grows meanwhile is read as it was).
    UINT Read(void* buffer, UINT count)
    {
        if (count <= m_bufferFill - m_bufferPos)
        {
            std::memcpy(buffer, m_window + m_bufferPos, count);
            m_bufferPos += count;
            return count;
        }
        return ReadSlow(static_cast<unsigned char*>(buffer), count);
    }

    // One place that a stretch of the file is read into.
    struct Piece
    {
        void* bytes;
        UINT count;
    };
    // Reads the pieces one after another from the position, as that many Reads would, and returns
    // how many bytes arrived. Past the buffer the file's bytes go straight into the pieces, many
    // to a system call where the platform allows it, so that a loader filling many arrays from
    // one long stretch copies each byte once.
    ULONGLONG ReadPieces(const Piece* pieces, std::size_t count);

    // How many bytes a Read of that many from the position copies from the buffer, without going
    // to the file.
    UINT BufferedAhead() const { return m_bufferFill - m_bufferPos; }
    // Those bytes themselves, for a reader that copies fields straight out of them and then moves
    // the position past what it took with Skip (at most BufferedAhead() bytes).
    const unsigned char* Buffered() const { return m_window + m_bufferPos; }
    void Skip(UINT count) { m_bufferPos += count; }

private:
    UINT ReadSlow(unsigned char* buffer, UINT count);
#if !defined(_WIN32)
    ULONGLONG ReadPiecesFromFile(const Piece* pieces, std::size_t count);
#endif
    [[noreturn]] void Fail(CFileException::Cause cause, const char* what) const;

    static constexpr UINT kBufferSize = 64 * 1024;

    std::FILE* m_file = nullptr;
    CString m_path;
    ULONGLONG m_length = 0;
    std::unique_ptr<unsigned char[]> m_buffer;
    const unsigned char* m_window = nullptr; // m_buffer, or the bytes of a file in memory
    ULONGLONG m_bufferStart = 0;             // file offset of m_window[0]
    UINT m_bufferFill = 0;                   // valid bytes in m_buffer
    UINT m_bufferPos = 0;                    // next byte to hand out
    ULONGLONG m_filePosition = 0;            // where m_file stands; ~0 when unknown
};

#endif
