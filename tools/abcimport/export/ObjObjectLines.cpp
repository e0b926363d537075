#include "tools/abcimport/export/ObjObjectLines.h"

#include <fstream>
#include <sstream>

std::string WithObjectLines(std::string_view obj)
{
    std::string out;
    out.reserve(obj.size() + obj.size() / 64);
    std::size_t start = 0;
    while (start < obj.size())
    {
        const std::size_t end = obj.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? obj.size() : end + 1;
        const std::string_view line = obj.substr(start, next - start);
        if (line.starts_with("g "))
            out.append("o ").append(obj.substr(start + 2, end - start - 2)).append("\n");
        out.append(line);
        start = next;
    }
    return out;
}

bool AddObjectLines(const std::string& path)
{
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        if (!in)
            return false;
        text = read.str();
    }
    const std::string written = WithObjectLines(text);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(written.data(), static_cast<std::streamsize>(written.size()));
    out.close();
    return static_cast<bool>(out);
}
