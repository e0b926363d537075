#include "framework/SiblingFunction.h"

#include <dlfcn.h>

AfxAnyFunction AfxFindSiblingFunction(AfxAnyFunction known, const char* name)
{
    Dl_info library{};
    if (known == nullptr || dladdr(reinterpret_cast<void*>(known), &library) == 0 ||
        library.dli_fname == nullptr)
        return nullptr;
    // The library is loaded already; NOLOAD hands out its handle without loading anything.
    void* handle = dlopen(library.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr)
        return nullptr;
    void* found = dlsym(handle, name);
    dlclose(handle);
    // dlsym searches the libraries this one depends on as well; only its own functions count, as
    // the system's lookup by module does on Windows.
    Dl_info owner{};
    if (found == nullptr || dladdr(found, &owner) == 0 || owner.dli_fbase != library.dli_fbase)
        return nullptr;
    return reinterpret_cast<AfxAnyFunction>(found);
}
