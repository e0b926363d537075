// Looks a function up by name in the module that holds a function already at hand, so that a
// module can use what a newer version of a library adds without depending on it to load.
#ifndef VORNICK_FRAMEWORK_SIBLINGFUNCTION_H
#define VORNICK_FRAMEWORK_SIBLINGFUNCTION_H

// Any function, as an address to look beside.
using AfxAnyFunction = void (*)();

// The function called `name` in the library that holds `known`; null when that library has none
// of that name, or `known` lies in no library.
AfxAnyFunction AfxFindSiblingFunction(AfxAnyFunction known, const char* name);

#endif
