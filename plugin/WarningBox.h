// The text of the one message box that lists what a plug-in's run warned about.
#ifndef VORNICK_PLUGIN_WARNINGBOX_H
#define VORNICK_PLUGIN_WARNINGBOX_H

#include <cstddef>
#include <string>
#include <vector>

// A box taller than the screen would hide its OK button, so it lists this many lines at most.
inline constexpr std::size_t kMostWarningLines = 20;

// The lines one a line, the first kMostWarningLines of them and then "and N more" for the rest;
// empty when there is nothing to say, and then no box is shown.
std::string WarningBoxText(const std::vector<std::string>& lines);

#endif
