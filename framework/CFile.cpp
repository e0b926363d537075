#include "framework/CFile.h"

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>
#if !defined(_WIN32)
#include <sys/uio.h>
#include <unistd.h>
#endif

#if defined(_WIN32)
#define VORNICK_FSEEK _fseeki64
#define VORNICK_FTELL _ftelli64
#else
#define VORNICK_FSEEK fseeko
#define VORNICK_FTELL ftello
#endif

CFile::~CFile()
{
    Close();
}

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error)
{
    (void)openFlags; // only reading in binary is supported
    Close();
    std::FILE* file = std::fopen(fileName, "rb");
    if (!file)
    {
        if (error)
            *error = CFileException(CFileException::fileNotFound, fileName, std::strerror(errno));
        return FALSE;
    }
    // A folder opens on some systems, with a length and no bytes; it is no file to read.
    struct stat status;
    if (fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode))
    {
        std::fclose(file);
        if (error)
            *error = CFileException(CFileException::fileNotFound, fileName, "is a folder");
        return FALSE;
    }
    if (VORNICK_FSEEK(file, 0, SEEK_END) != 0)
    {
        std::fclose(file);
        if (error)
            *error = CFileException(CFileException::badSeek, fileName, "cannot seek");
        return FALSE;
    }
    const auto length = VORNICK_FTELL(file);
    if (length < 0 || VORNICK_FSEEK(file, 0, SEEK_SET) != 0)
    {
        std::fclose(file);
        if (error)
            *error = CFileException(CFileException::badSeek, fileName, "cannot read its length");
        return FALSE;
    }
    m_file = file;
    m_path = fileName;
    m_length = static_cast<ULONGLONG>(length);
    m_buffer = std::make_unique<unsigned char[]>(kBufferSize);
    m_window = m_buffer.get();
    m_bufferStart = 0;
    m_bufferFill = 0;
    m_bufferPos = 0;
    m_filePosition = 0;
    return TRUE;
}

BOOL CFile::OpenMemory(LPCTSTR fileName, const unsigned char* bytes, ULONGLONG length)
{
    Close();
    if (length > static_cast<UINT>(-1))
        return FALSE;
    m_path = fileName;
    m_length = length;
    // The static empty array stands for no bytes, so that an open file always has a window.
    static const unsigned char kNone[1] = {};
    m_window = bytes ? bytes : kNone;
    m_bufferFill = static_cast<UINT>(length);
    return TRUE;
}

void CFile::Close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_buffer.reset();
    m_window = nullptr;
    m_bufferStart = m_bufferFill = m_bufferPos = 0;
    m_filePosition = 0;
    m_length = 0;
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    if (!m_window)
        Fail(CFileException::generic, "seek on a closed file");
    LONGLONG base = 0;
    if (from == current)
        base = static_cast<LONGLONG>(GetPosition());
    else if (from == end)
        base = static_cast<LONGLONG>(m_length);
    const LONGLONG target = base + offset;
    if (target < 0)
        Fail(CFileException::badSeek, "seek before the start of the file");
    const auto position = static_cast<ULONGLONG>(target);
    // A seek inside the buffered window only moves the cursor.
    if (position >= m_bufferStart && position <= m_bufferStart + m_bufferFill)
    {
        m_bufferPos = static_cast<UINT>(position - m_bufferStart);
        return position;
    }
    // Bytes in memory are all in the window: there is nothing beyond it to seek to.
    if (!m_file)
        Fail(CFileException::badSeek, "seek past the end of the file");
    if (VORNICK_FSEEK(m_file, static_cast<LONGLONG>(position), SEEK_SET) != 0)
    {
        m_filePosition = ~ULONGLONG{0};
        Fail(CFileException::badSeek, "seek failed");
    }
    m_filePosition = position;
    m_bufferStart = position;
    m_bufferFill = 0;
    m_bufferPos = 0;
    return position;
}

UINT CFile::ReadSlow(unsigned char* buffer, UINT count)
{
    if (!m_window)
        Fail(CFileException::generic, "read from a closed file");
    // Bytes in memory are all in the window: what it lacks lies past the end.
    if (!m_file)
    {
        const UINT take = m_bufferFill - m_bufferPos;
        std::memcpy(buffer, m_window + m_bufferPos, take);
        m_bufferPos += take;
        return take;
    }
    UINT done = 0;
    while (done < count)
    {
        UINT available = m_bufferFill - m_bufferPos;
        if (available == 0)
        {
            // Refill: the window moves to start where the last one ended.
            m_bufferStart += m_bufferFill;
            m_bufferFill = 0;
            m_bufferPos = 0;
            // Reading on from the last refill needs no seek, which would cost a system call.
            if (m_filePosition != m_bufferStart &&
                VORNICK_FSEEK(m_file, static_cast<LONGLONG>(m_bufferStart), SEEK_SET) != 0)
                Fail(CFileException::badSeek, "seek failed");
            m_filePosition = m_bufferStart;
            const ULONGLONG left = m_length > m_bufferStart ? m_length - m_bufferStart : 0;
            const std::size_t want =
                left < kBufferSize ? static_cast<std::size_t>(left) : kBufferSize;
            const std::size_t got = want == 0 ? 0 : std::fread(m_buffer.get(), 1, want, m_file);
            if (got == 0)
            {
                if (std::ferror(m_file))
                {
                    m_filePosition = ~ULONGLONG{0};
                    Fail(CFileException::hardIO, "read failed");
                }
                break;
            }
            m_bufferFill = static_cast<UINT>(got);
            // A short read leaves the stream's position to be found again by a seek.
            m_filePosition = got == want ? m_filePosition + got : ~ULONGLONG{0};
            available = m_bufferFill;
        }
        const UINT take = available < count - done ? available : count - done;
        std::memcpy(buffer + done, m_window + m_bufferPos, take);
        m_bufferPos += take;
        done += take;
    }
    return done;
}

ULONGLONG CFile::ReadPieces(const Piece* pieces, std::size_t count)
{
    // An empty piece may have no place at all, which no copy may be handed.
    auto read = [this](const Piece& piece)
    { return piece.count == 0 ? 0 : Read(piece.bytes, piece.count); };
    ULONGLONG done = 0;
    std::size_t i = 0;
    for (; i < count && pieces[i].count <= m_bufferFill - m_bufferPos; ++i)
        done += read(pieces[i]);
#if !defined(_WIN32)
    if (i < count && m_file)
        return done + ReadPiecesFromFile(pieces + i, count - i);
#endif
    for (; i < count; ++i)
    {
        const UINT got = read(pieces[i]);
        done += got;
        if (got != pieces[i].count)
            break;
    }
    return done;
}

#if !defined(_WIN32)
// The first piece takes what the buffer still holds; the rest of the pieces are read from the
// file at their offset, up to the length it had when opened, and the buffer is then empty at the
// position after them. The stream's own position stays where the last refill left it.
ULONGLONG CFile::ReadPiecesFromFile(const Piece* pieces, std::size_t count)
{
    UINT skip = m_bufferFill - m_bufferPos;
    std::memcpy(pieces[0].bytes, m_window + m_bufferPos, skip);
    m_bufferPos = m_bufferFill;
    ULONGLONG position = m_bufferStart + m_bufferFill;
    ULONGLONG done = skip;
    constexpr std::size_t kPiecesPerCall = 256;
    std::size_t i = 0;
    while (i < count && position < m_length)
    {
        iovec vectors[kPiecesPerCall];
        int used = 0;
        ULONGLONG asked = 0;
        for (std::size_t k = i; k < count && used < static_cast<int>(kPiecesPerCall); ++k)
        {
            const UINT from = k == i ? skip : 0;
            const ULONGLONG want =
                std::min<ULONGLONG>(pieces[k].count - from, m_length - position - asked);
            vectors[used++] = {static_cast<unsigned char*>(pieces[k].bytes) + from,
                               static_cast<std::size_t>(want)};
            asked += want;
            if (position + asked == m_length)
                break;
        }
        const ssize_t got = ::preadv(fileno(m_file), vectors, used, static_cast<off_t>(position));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            Fail(CFileException::hardIO, "read failed");
        if (got == 0)
            break;
        position += static_cast<ULONGLONG>(got);
        done += static_cast<ULONGLONG>(got);
        for (auto left = static_cast<ULONGLONG>(got); left != 0;)
        {
            const UINT rest = pieces[i].count - skip;
            if (left < rest)
            {
                skip += static_cast<UINT>(left);
                break;
            }
            left -= rest;
            ++i;
            skip = 0;
        }
    }
    m_bufferStart = position;
    m_bufferFill = 0;
    m_bufferPos = 0;
    return done;
}
#endif

void CFile::Fail(CFileException::Cause cause, const char* what) const
{
    throw CFileException(cause, std::string(m_path.GetString()), what);
}
