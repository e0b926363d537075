#include "lta/LtaFileText.h"

#include "lta/LtaFileError.h"
#include "lta/LtaTree.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <string>

namespace
{

// Below this a copy costs less than a mapping.
constexpr std::size_t kMapFrom = std::size_t{1} << 20;

} // namespace

CLtaFileText::CLtaFileText(CFile& file)
{
    const ULONGLONG length = file.GetLength();
    if (length > LtaTree::kMaxTextBytes)
        throw CLtaFileError(LtaErrorKind::TooLarge, 1, {}, "the text is larger than 4 GiB", 0);
    const auto size = static_cast<std::size_t>(length);
    file.Seek(0, CFile::begin);
    // A file in memory holds all its bytes in its buffer.
    if (file.BufferedAhead() == size)
    {
        m_text = std::string_view(reinterpret_cast<const char*>(file.Buffered()), size);
        return;
    }
    if (size >= kMapFrom && Map(std::string(file.GetFilePath().Bytes()).c_str(), size))
        return;
    // The read fills every byte: the buffer is not cleared first.
    m_buffer.reset(new char[size == 0 ? 1 : size]);
    const CFile::Piece whole{m_buffer.get(), static_cast<UINT>(size)};
    if (file.ReadPieces(&whole, 1) != size)
        throw CFileException(CFileException::generic, std::string(file.GetFilePath().Bytes()),
                             "the file ended before its length");
    m_text = std::string_view(m_buffer.get(), size);
}

CLtaFileText::~CLtaFileText()
{
#if !defined(_WIN32)
    if (m_mapped != nullptr)
        ::munmap(m_mapped, m_mappedLength);
#endif
}

bool CLtaFileText::Map(const char* path, std::size_t length)
{
#if defined(_WIN32)
    (void)path;
    (void)length;
    return false;
#else
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat facts
    {
    };
    void* mapped = MAP_FAILED;
    // The name may stand for another file by now: only one of the same length and kind is taken.
    if (::fstat(fd, &facts) == 0 && S_ISREG(facts.st_mode) &&
        static_cast<std::uint64_t>(facts.st_size) == length)
        mapped = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (mapped == MAP_FAILED)
        return false;
    m_mapped = mapped;
    m_mappedLength = length;
    m_text = std::string_view(static_cast<const char*>(mapped), length);
    return true;
#endif
}
