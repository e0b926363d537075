#include "plugin/PlugInFailure.h"

#include "framework/AfxWin.h"
#include "framework/CException.h"

#include <new>
#include <string>

namespace
{

// The words for an exception that reached the boundary, for a user to read.
std::string Reason(const std::exception_ptr& error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::bad_alloc&)
    {
        return "Out of memory.";
    }
    catch (const CException& exception)
    {
        return exception.GetErrorMessage();
    }
    catch (const std::exception& exception)
    {
        return exception.what();
    }
    catch (...)
    {
        return "An unexpected error occurred.";
    }
}

} // namespace

void ShowPlugInFailure(const std::exception_ptr& error, const char* action, const CString& path)
{
    try
    {
        std::string text = "The " + std::string(action);
        if (!path.IsEmpty())
            text += " of " + std::string(path);
        text += " failed: " + Reason(error);
        AfxMessageBox(text.c_str(), MB_OK, 0);
    }
    catch (...)
    {
        // Not even the message could be shown; the result -1 still tells the host.
    }
}
