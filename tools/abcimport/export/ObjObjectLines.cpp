/*
 * Turns each OBJ group line into a pair, object line first, through a read-edit-write pass that
 * any text edit can use. The edit sees the whole text before the file is opened for writing.
 */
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
        // Copying the name from after the two-byte prefix turns "g Box" into "o Box" followed by
        // "g Box"; a bare "g" passes unchanged.
        if (line.starts_with("g "))
            out.append("o ").append(obj.substr(start + 2, end - start - 2)).append("\n");
        out.append(line);
        start = next;
    }
    return out;
}

bool AddObjectLines(const std::string& path)
{
    return RewriteFile(path,
                       [](std::string& text)
                       {
                           text = WithObjectLines(text);
                           return true;
                       });
}

bool RewriteFile(const std::string& path, const std::function<bool(std::string&)>& edit)
{
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        // The input stream is tested, not `read`: an empty file fails only the latter and still
        // reaches `edit`.
        if (!in)
            return false;
        text = read.str();
    }
    if (!edit(text))
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    return static_cast<bool>(out);
}
