#include "framework/SiblingFunction.h"

#include <windows.h>

AfxAnyFunction AfxFindSiblingFunction(AfxAnyFunction known, const char* name)
{
    // The module is found from the address, never loaded by name: a DLL of that name elsewhere
    // on the search path must not be the one asked.
    HMODULE module = nullptr;
    if (known == nullptr || !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                                    GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                                reinterpret_cast<LPCWSTR>(known), &module))
        return nullptr;
    return reinterpret_cast<AfxAnyFunction>(GetProcAddress(module, name));
}
