// The interface through which the host drives a plug-in: kind, title and the run on a model.
#ifndef VORNICK_HOST_PLUGININTERFACE_H
#define VORNICK_HOST_PLUGININTERFACE_H

#include "host/msLib.h"

// Kind codes with which a plug-in presents itself: the host lists an importer under File >
// Import and an exporter under File > Export.
enum
{
    eTypeImport = 1,
    eTypeExport = 2
};

// The real host is built with Microsoft's compiler, which puts one destructor slot first: the
// scalar deleting destructor, a __thiscall member whose argument's bit 0 asks it to free the memory
// as well. GCC would put two destructor slots there, so the Windows build declares that slot
// itself; the Linux build keeps an ordinary virtual destructor. Either way the slots are: destroy,
// GetPlugInKind, GetPlugInTitle, RunPlugIn (members are __thiscall by default on i686 Windows).
class PlugInInterface
{
public:
    PlugInInterface() = default;
    PlugInInterface(const PlugInInterface&) = delete;
    PlugInInterface& operator=(const PlugInInterface&) = delete;

#if defined(_WIN32)
    virtual void __thiscall DeletingDestructor(unsigned flags) = 0;
#else
    virtual ~PlugInInterface() {}
#endif
    virtual int GetPlugInKind() = 0;
    virtual const char* GetPlugInTitle() = 0;
    virtual int RunPlugIn(msModel* model) = 0;

#if defined(_WIN32)
protected:
    // Not virtual, so that it takes no slot; destruction goes through DeletingDestructor.
    ~PlugInInterface() = default;
#endif
};

// Put in the body of every concrete plug-in class (declared `final`), so that one source serves
// both builds: on Windows it implements slot 0 over the class's own destructor, freeing the memory
// inside this module when the host asks for it; on Linux the virtual destructor already does.
#if defined(_WIN32)
#define PLUGIN_DELETING_DESTRUCTOR(Class)                                                          \
public:                                                                                            \
    void __thiscall DeletingDestructor(unsigned flags) override                                    \
    {                                                                                              \
        this->~Class();                                                                            \
        if (flags & 1u)                                                                            \
            ::operator delete(this);                                                               \
    }
#else
#define PLUGIN_DELETING_DESTRUCTOR(Class)
#endif

// Destroys a plug-in object through its interface as the host does, releasing its memory.
inline void DestroyPlugIn(PlugInInterface* plugIn)
{
    if (plugIn == nullptr)
        return;
#if defined(_WIN32)
    plugIn->DeletingDestructor(1u);
#else
    delete plugIn;
#endif
}

#if defined(_WIN32)
#define PLUGIN_EXPORT extern "C" __declspec(dllexport)
#else
#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// The module's one export; returns a new plug-in object that the host owns.
typedef PlugInInterface* (*CreatePlugInFunc)();

#endif
