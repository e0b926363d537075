/*
 * Keeps what follows the last slash of either kind: `a/b\c.abc` gives `c.abc`, and `a/` gives an
 * empty string.
 */
#include "import/children/ChildFileName.h"

std::string ChildFileName(std::string_view stored)
{
    const std::size_t slash = stored.find_last_of("/\\");
    const std::string_view last =
        slash == std::string_view::npos ? stored : stored.substr(slash + 1);
    if (last.empty() || last == "." || last == ".." || last.find('\0') != std::string_view::npos)
        return {};
    return std::string(last);
}
