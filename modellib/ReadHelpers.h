// What the library's readers share: counts as the API's int, texts copied into the caller's
// buffer, and a read of a handle that may be null.
#ifndef VORNICK_MODELLIB_READHELPERS_H
#define VORNICK_MODELLIB_READHELPERS_H

#include "modellib/Handles.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>

namespace modellib
{

inline int CountOf(std::size_t size)
{
    return static_cast<int>(size);
}

// Copies at most maxLength - 1 bytes and a closing zero; an empty or missing buffer gets nothing.
inline void CopyOut(const std::string& text, char* buffer, int maxLength)
{
    if (buffer == nullptr || maxLength <= 0)
        return;
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(maxLength - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

template <std::size_t N, class T> void CopyOut(const std::array<T, N>& values, T* out)
{
    if (out != nullptr)
        std::copy_n(values.begin(), N, out);
}

template <class Handle, class Reader, class Result>
Result Read(Handle* handle, Reader read, Result otherwise)
{
    const auto* host = FromHandle(static_cast<const Handle*>(handle));
    return host != nullptr ? read(*host) : otherwise;
}

// The extended vertex has three slots of each kind.
inline bool IsSlot(int slot)
{
    return slot >= 0 && slot < 3;
}

} // namespace modellib

#endif
