// Runs dialogs of the Win32 framework backend whose handlers throw, and checks that each exception
// reaches the caller of DoModal with the dialog gone, rather than unwinding through the system's
// dialog manager, and that the next dialog runs normally.
#include "framework/CDialog.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace
{

enum class Throw
{
    Never,
    InInitDialog,
    InCommand
};

class ProbeDialog : public CDialog
{
public:
    explicit ProbeDialog(Throw when) : CDialog(100), m_when(when) {}

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (m_when == Throw::InInitDialog)
            throw std::runtime_error("thrown by OnInitDialog");
        // The OK button arrives once the dialog's message loop runs.
        PostMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return TRUE;
    }

protected:
    void OnOK() override
    {
        if (m_when == Throw::InCommand)
            throw std::runtime_error("thrown by OnOK");
        CDialog::OnOK();
    }

private:
    Throw m_when;
};

bool Check(const char* name, Throw when, const char* expectedError)
{
    ProbeDialog dialog(when);
    const char* error = "";
    int result = 0;
    try
    {
        result = dialog.DoModal();
    }
    catch (const std::runtime_error& e)
    {
        error = e.what();
    }
    const bool ok = std::strcmp(error, expectedError) == 0 && dialog.m_hWnd == nullptr &&
                    (*expectedError != '\0' || result == IDOK);
    std::printf("%s: result %d, exception \"%s\"%s\n", name, result, error,
                ok ? "" : " (unexpected)");
    return ok;
}

} // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    bool ok = Check("throw in OnInitDialog", Throw::InInitDialog, "thrown by OnInitDialog");
    ok = Check("throw in a command handler", Throw::InCommand, "thrown by OnOK") && ok;
    ok = Check("the next dialog", Throw::Never, "") && ok;
    return ok ? 0 : 1;
}
