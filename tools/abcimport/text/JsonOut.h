// A small writer of indented JSON for reports: objects and arrays opened and closed in order,
// strings escaped, numbers as given. Texts must already be UTF-8.
#ifndef VORNICK_TOOLS_ABCIMPORT_TEXT_JSONOUT_H
#define VORNICK_TOOLS_ABCIMPORT_TEXT_JSONOUT_H

#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

class JsonOut
{
public:
    explicit JsonOut(std::ostream& out) : m_out(out) {}

    // Inside an object each value needs a key first; inside an array, none.
    JsonOut& Key(std::string_view key);
    JsonOut& BeginObject();
    JsonOut& EndObject();
    JsonOut& BeginArray();
    JsonOut& EndArray();
    JsonOut& String(std::string_view text);
    JsonOut& Number(std::int64_t value);
    JsonOut& Number(double value);
    // The shortest text that reads back as the same float.
    JsonOut& Number(float value);
    JsonOut& Bool(bool value);
    JsonOut& Null();

    static void Escape(std::ostream& out, std::string_view text);

private:
    void BeforeValue();
    void Close(char bracket);
    void NewLine();

    std::ostream& m_out;
    struct Level
    {
        bool empty = true;
    };
    std::vector<Level> m_levels;
    bool m_afterKey = false;
};

#endif
