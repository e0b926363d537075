// What became of each model that a file's ChildModels section names, and the warnings its
// animations raised: records, turned into words only where they are shown.
#ifndef VORNICK_IMPORT_CHILDREN_CHILDMODELRECORD_H
#define VORNICK_IMPORT_CHILDREN_CHILDMODELRECORD_H

#include "warning/Warning.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class ChildModelFate
{
    Taken,              // found and read; its animations joined the model's
    NotLookedFor,       // the import was asked to keep to the file's own animations
    NoFileName,         // the stored name ends in no file name ("", "." or "..")
    Missing,            // no file of that name in the input's folder or the folders given
    TheModelItself,     // the name leads back to the input
    AlreadyRead,        // the same file as an earlier entry
    Unreadable,         // it cannot be opened or read, is too large or is no regular file
    Damaged,            // the loader refused it as damaged or as no ABC file
    UnsupportedVersion, // a later-family file of a version whose layout is not known
    OtherFamily,        // a version-6 file, which holds no skeleton of pieces
    OtherTree,          // its node tree differs from the model's
    OutOfMemory,
};

struct ChildModelRecord
{
    std::size_t entry = 0; // its place in ChildModels, 1 or more
    std::string fileName;  // the name as stored: bytes
    std::string lookedFor; // its last component, the file name looked for
    std::uint32_t id = 0;  // the id the model gives it
    ChildModelFate fate = ChildModelFate::NotLookedFor;
    std::string path; // the file found; empty when none was
    // What the fate concerns: the loader's or the system's words, the folder looked in, the path
    // of the earlier entry, what differs in the node tree.
    std::string detail;
    std::size_t firstAnimation = 0; // where its animations stand in the model's list
    std::size_t animations = 0;     // how many of them were taken

    bool Taken() const { return fate == ChildModelFate::Taken; }
};

struct ChildModelsOutcome
{
    std::vector<ChildModelRecord> children; // one per entry after the model's own, in order
    Warnings warnings; // ChildAnimationNameTaken, ChildAnimationNotFinite, ChildModelIdDiffers
};

#endif
