// A dialog drawn as text for a terminal: its frame and caption, group boxes, edit boxes, buttons
// and check boxes placed as the template places them, at four dialog units a column and eight a
// line.
#ifndef VORNICK_DIALOGS_DIALOGTEXT_H
#define VORNICK_DIALOGS_DIALOGTEXT_H

#include "dialogs/Export.h"
#include "dialogs/Window.h"

#include <string>
#include <vector>

namespace dialogs
{

// The dialog's lines, all of one width, without line ends.
DIALOGS_API std::vector<std::string> DrawDialog(const CWindow& dialog);

// A control's text as shown: the '&' that marks a keyboard shortcut is dropped ("&&" is one '&').
DIALOGS_API std::string ShownText(const std::string& text);

} // namespace dialogs

#endif
