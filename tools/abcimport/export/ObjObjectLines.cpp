/*
 * Copies OBJ text line by line, putting an object line ahead of each group line, and applies this
 * to a file through RewriteFile.
 */
#include "tools/abcimport/export/ObjObjectLines.h"

#include "tools/abcimport/export/FileRewrite.h"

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
        // On a last line without a newline, `end` is npos and substr clamps the oversized count,
        // so the name runs to the end of the text.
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
