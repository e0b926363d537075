/*
 * Queues destinations in file order and passes them to the cursor a batch at a time, when the
 * batch is full or Finish is called. Add alone reads nothing for a batch still filling, so callers
 * must end with Finish.
 */
#include "abc/AbcScatteredRead.h"

void CAbcScatteredRead::Add(void* bytes, std::uint64_t count)
{
    // A place larger than one read can number is taken in parts.
    constexpr std::uint64_t kMostPerPiece = 1u << 30;
    auto* next = static_cast<unsigned char*>(bytes);
    while (count != 0)
    {
        if (m_count == kBatch)
            Finish();
        const std::uint64_t part = count < kMostPerPiece ? count : kMostPerPiece;
        m_pieces[m_count++] = {next, static_cast<UINT>(part)};
        m_bytes += part;
        next += part;
        count -= part;
    }
}

void CAbcScatteredRead::Finish()
{
    if (m_count == 0)
        return;
    const std::size_t count = m_count;
    const std::uint64_t bytes = m_bytes;
    m_count = 0;
    m_bytes = 0;
    m_cursor.TakePieces(m_pieces, count, bytes);
}
