// The one writer of JSON: objects and arrays opened and closed in order, strings escaped, numbers
// as given, in one of two layouts: indented for the reports a person reads, compact for the model
// files of tens of thousands of values.
#ifndef VORNICK_JSON_JSONOUT_H
#define VORNICK_JSON_JSONOUT_H

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class CJsonOut
{
public:
    enum class Layout
    {
        kIndented, // a value per line, two spaces a level, a blank after each key's colon
        kCompact,  // no blank and no line break but the one after the last bracket
    };

    // Appends to `out`.
    explicit CJsonOut(std::string& out, Layout layout = Layout::kIndented)
        : m_out(out), m_layout(layout)
    {
    }
    // Writes to `out` a few KiB at a time, so that a long report is not held whole in memory.
    explicit CJsonOut(std::ostream& out, Layout layout = Layout::kIndented)
        : m_out(m_pending), m_sink(&out), m_layout(layout)
    {
    }
    ~CJsonOut();

    CJsonOut(const CJsonOut&) = delete;
    CJsonOut& operator=(const CJsonOut&) = delete;

    // Inside an object each value needs a key first; inside an array, none.
    CJsonOut& Key(std::string_view key);
    CJsonOut& BeginObject();
    CJsonOut& EndObject();
    CJsonOut& BeginArray();
    CJsonOut& EndArray();
    // UTF-8 text.
    CJsonOut& String(std::string_view text);
    // Bytes of no known encoding: each one outside printable ASCII as \u00XX, read as the
    // character of its number.
    CJsonOut& Bytes(std::string_view bytes);
    CJsonOut& Number(std::int64_t value);
    CJsonOut& Number(double value);
    // The shortest text that reads back as the same float.
    CJsonOut& Number(float value);
    // The same, with ".0" added where it would read as an integer.
    CJsonOut& Real(float value);
    CJsonOut& Bool(bool value);
    CJsonOut& Null();

    // UTF-8 text as a JSON string.
    static void Escape(std::string& out, std::string_view text);
    static void Escape(std::ostream& out, std::string_view text);

private:
    void BeforeValue();
    void Close(char bracket);
    void NewLine();
    // Passes what the stream's writer holds on once it is `atLeast` bytes.
    void Spill(std::size_t atLeast);
    // Writes the float's shortest text and returns where it starts; null, and npos, when it is
    // not finite.
    std::size_t PutFloat(float value);

    std::string m_pending;
    std::string& m_out;
    std::ostream* m_sink = nullptr;
    Layout m_layout;
    struct Level
    {
        bool empty = true;
    };
    std::vector<Level> m_levels;
    bool m_afterKey = false;
};

#endif
