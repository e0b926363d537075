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

class JsonOut
{
public:
    enum class Layout
    {
        kIndented, // a value per line, two spaces a level, a blank after each key's colon
        kCompact,  // no blank and no line break but the one after the last bracket
    };

    // Appends to `out`.
    explicit JsonOut(std::string& out, Layout layout = Layout::kIndented)
        : m_out(out), m_layout(layout)
    {
    }
    // Writes to `out` a few KiB at a time, so that a long report is not held whole in memory.
    explicit JsonOut(std::ostream& out, Layout layout = Layout::kIndented)
        : m_out(m_pending), m_sink(&out), m_layout(layout)
    {
    }
    ~JsonOut();

    JsonOut(const JsonOut&) = delete;
    JsonOut& operator=(const JsonOut&) = delete;

    // Inside an object each value needs a key first; inside an array, none.
    JsonOut& Key(std::string_view key);
    JsonOut& BeginObject();
    JsonOut& EndObject();
    JsonOut& BeginArray();
    JsonOut& EndArray();
    // UTF-8 text.
    JsonOut& String(std::string_view text);
    // Bytes of no known encoding: each one outside printable ASCII as \u00XX, read as the
    // character of its number.
    JsonOut& Bytes(std::string_view bytes);
    JsonOut& Number(std::int64_t value);
    JsonOut& Number(double value);
    // The shortest text that reads back as the same float.
    JsonOut& Number(float value);
    // The same, with ".0" added where it would read as an integer.
    JsonOut& Real(float value);
    JsonOut& Bool(bool value);
    JsonOut& Null();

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
