// The node tracks of an animation fill many small arrays from one long stretch of the file. Their
// places are gathered here in file order and read in batches, each with one bounds check, the
// file's bytes going straight into the arrays; nothing else reads through the cursor meanwhile.
#ifndef VORNICK_ABC_ABCSCATTEREDREAD_H
#define VORNICK_ABC_ABCSCATTEREDREAD_H

#include "abc/AbcCursor.h"

#include <cstddef>
#include <cstdint>

class CAbcScatteredRead
{
public:
    explicit CAbcScatteredRead(CAbcCursor& f) : m_cursor(f) {}
    CAbcScatteredRead(const CAbcScatteredRead&) = delete;
    CAbcScatteredRead& operator=(const CAbcScatteredRead&) = delete;

    // The next `count` bytes of the file go to `bytes`, which must stay in place until Finish.
    void Add(void* bytes, std::uint64_t count);
    // Reads what is still gathered; the cursor's position is then after the last place's bytes.
    void Finish();

private:
    static constexpr std::size_t kBatch = 1024;

    CAbcCursor& m_cursor;
    CFile::Piece m_pieces[kBatch];
    std::size_t m_count = 0;
    std::uint64_t m_bytes = 0;
};

#endif
