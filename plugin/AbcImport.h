// One import of an ABC file into a host model, from the open to the built meshes: the part of the
// import command that needs no window, shared by the plug-in and by command-line hosts.
#ifndef VORNICK_PLUGIN_ABCIMPORT_H
#define VORNICK_PLUGIN_ABCIMPORT_H

#include "abc/AbcFamily.h"
#include "framework/CString.h"
#include "host/msLib.h"

#include <string>

class CAbcModel;
class AbcLaterModel;
class CFile;

struct AbcImportResult
{
    int status = -1; // 0 when the host model was emptied and rebuilt, -1 when nothing was imported
    CString message; // what to show the user; empty when there is nothing to show
    AbcFamily family = AbcFamily::Version6; // the layout the file follows, once its chain was read
};

// Opens `path`, brings `model` back to its constructed state, loads it, closes the file, applies
// the size limits, bakes the rest pose and, only then, empties `hostModel` and builds its material
// and meshes. A model refused by the limits stays loaded, unbaked.
// A file the load or the bake refuses (damaged, unreadable, out of memory) comes back as a message
// with the host model untouched and `model` empty again. Memory that runs out anywhere else (the
// open's read buffer, a message's text, the host's library while the meshes are built) throws
// std::bad_alloc.
// A file of the later versions is loaded into `later` instead and imported from its most
// detailed level, with the same limits and the same promises; one of a version whose layout is
// not known is refused as such. Each call brings both models back to their constructed state.
AbcImportResult ImportAbcFile(CAbcModel& model, AbcLaterModel& later, const CString& path,
                              msModel* hostModel);
// The same with a later-version model of its own, which the call releases.
AbcImportResult ImportAbcFile(CAbcModel& model, const CString& path, msModel* hostModel);

// The steps ImportAbcFile runs, in its order, for a host that holds the file's bytes itself and
// takes more from the model than the host model. Each returns the words to show, empty when the
// step went through.

// Brings both models back to their constructed state, tells the file's family into `family`,
// loads the open `file` into the model of that family (`model` without the bake) and closes it.
// On a failure both models are empty again but for the version-6 model's walk of the section
// chain, and `reason`, when given, receives the loader's own words without the path.
CString LoadAbcModel(CAbcModel& model, AbcLaterModel& later, AbcFamily& family, CFile& file,
                     const CString& path, std::string* reason = nullptr);
// The size limits, checked before the bake: the model stays loaded, unbaked, when they refuse it.
CString CheckAbcLimits(const CAbcModel& model);
// The rest-pose bake; a failure leaves the model empty.
CString BakeAbcModel(CAbcModel& model, const CString& path);
// Empties `hostModel` and builds its material and meshes from the baked model. A later-version
// model has its limits and its build in one step, BuildLaterModel.
void BuildAbcHostModel(CAbcModel& model, msModel* hostModel);

#endif
