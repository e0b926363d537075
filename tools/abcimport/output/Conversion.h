// What converting one input came to: the exit status, the problems in the order they arose, and
// what was imported. Statuses go from best to worst; a run of many files ends with the worst.
#ifndef VORNICK_TOOLS_ABCIMPORT_OUTPUT_CONVERSION_H
#define VORNICK_TOOLS_ABCIMPORT_OUTPUT_CONVERSION_H

#include <cstddef>
#include <string>
#include <vector>

enum ExitStatus
{
    kExitImported = 0,
    kExitRefused = 1, // refused by the import, cancelled, or a model the format cannot hold
    kExitUsage = 2,   // bad arguments, or the plug-in module cannot be used
    kExitCannotWrite = 3,
};

struct Problem
{
    std::string subject; // the file it concerns
    std::string text;
};

struct MeshSummary
{
    std::string name; // as the host model holds it: bytes
    std::size_t vertices = 0, triangles = 0;
};

struct Conversion
{
    ExitStatus status = kExitImported;
    std::vector<Problem> problems; // in the order they arose
    std::size_t meshes = 0, triangles = 0;
    std::vector<MeshSummary> meshList;
    // Every file written, the model's first, then those beside it and the preview.
    std::vector<std::string> written;
    // For a texture: what was converted ("the 512x512 DXT1 texture").
    std::string converted;

    static Conversion Failed(ExitStatus status, std::string subject, std::string text)
    {
        Conversion failed;
        failed.status = status;
        failed.problems.push_back({std::move(subject), std::move(text)});
        return failed;
    }
};

#endif
