// The file a child model's stored name stands for: its last component, after '/' or '\'.
#ifndef VORNICK_IMPORT_CHILDREN_CHILDFILENAME_H
#define VORNICK_IMPORT_CHILDREN_CHILDFILENAME_H

#include <string>
#include <string_view>

// Empty when the name ends in no file name: nothing, "." or "..", or a zero byte inside it,
// which no file name holds.
std::string ChildFileName(std::string_view stored);

#endif
