/*
 * Reads a file whole in binary, passes the text to a callback and overwrites the file with the
 * result; the inner block closes the input before the path is opened again for writing.
 */
#include "tools/abcimport/export/FileRewrite.h"

#include <fstream>
#include <sstream>

bool RewriteFile(const std::string& path, const std::function<bool(std::string&)>& edit)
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
    if (!edit(text))
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    return static_cast<bool>(out);
}
