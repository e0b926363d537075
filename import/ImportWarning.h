// What an import noticed without refusing the file, as a record: words are made only where the
// warning is shown.
#ifndef VORNICK_IMPORT_IMPORTWARNING_H
#define VORNICK_IMPORT_IMPORTWARNING_H

#include <cstdint>
#include <string>

// Each step that can warn adds its kinds here; an import of today's steps has none to give.
enum class ImportWarningKind : std::uint32_t
{
};

struct ImportWarning
{
    ImportWarningKind kind;
    std::string subject;     // what it concerns: a node, a mesh, an animation, a file
    std::uint64_t count = 0; // how many of the subject's things it concerns; 0 when not counted
};

#endif
