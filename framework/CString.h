// A counted byte string: it may hold zero bytes, and its zero-terminated view ends at the first.
#ifndef VORNICK_FRAMEWORK_CSTRING_H
#define VORNICK_FRAMEWORK_CSTRING_H

#include "framework/Afx.h"

#include <string>
#include <string_view>

class CString
{
public:
    CString() = default;
    CString(const char* text) : m_bytes(text ? text : "") {}
    CString(const char* bytes, int length) : m_bytes(bytes, static_cast<std::size_t>(length)) {}
    explicit CString(std::string_view bytes) : m_bytes(bytes) {}

    int GetLength() const { return static_cast<int>(m_bytes.size()); }
    BOOL IsEmpty() const { return m_bytes.empty(); }
    void Empty() { m_bytes.clear(); }

    // Makes the string exactly `length` bytes long and hands out its buffer for filling.
    char* GetBufferSetLength(int length);

    // The zero-terminated view: it ends at the first zero byte the string holds.
    operator LPCTSTR() const { return m_bytes.c_str(); }
    LPCTSTR GetString() const { return m_bytes.c_str(); }

    // Every byte, zero bytes included.
    std::string_view Bytes() const { return m_bytes; }

    void Format(LPCTSTR format, ...);

    CString& operator+=(const CString& other)
    {
        m_bytes += other.m_bytes;
        return *this;
    }
    friend bool operator==(const CString& a, const CString& b) { return a.m_bytes == b.m_bytes; }

private:
    std::string m_bytes;
};

#endif
