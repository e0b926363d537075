// The one record an import gives back: what became of the file, the file layer's error kept
// whole, the warnings, and what the converter takes besides the host model.
#ifndef VORNICK_IMPORT_IMPORTOUTCOME_H
#define VORNICK_IMPORT_IMPORTOUTCOME_H

#include "abc/AbcFamily.h"
#include "abc/AbcFileError.h"
#include "abc/AbcRecords.h"
#include "import/children/ChildModelRecord.h"
#include "warning/Warning.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CAbcModel;
class CAbcPiecesModel;

enum class ImportStatus
{
    Imported,
    CannotOpen,
    CannotRead,
    Damaged,
    NotAbcFile,
    UnsupportedVersion,
    TooLarge, // over the host's limits of faces or vertices
    NoSuchLevel,
    // With joints: an animation asked for that the file lacks, or that has no key.
    NoSuchAnimation,
    AnimationWithoutKeys,
    OutOfMemory,
};

// The step an import was at when it ended; Build for one that went through.
enum class ImportStage
{
    Open,  // the file opened to be read as it is loaded
    Read,  // the file read whole into memory
    Load,  // the family told and the records loaded
    Check, // the limits and the level of detail
    Bake,  // the rest-pose bake of version 6
    Build, // the host model emptied and built
};

struct ImportOutcome
{
    ImportStatus status = ImportStatus::CannotOpen;
    ImportStage stage = ImportStage::Open;
    std::string path;
    // The load's refusal as the file layer raised it: kind, section, record, offset and words.
    std::optional<CAbcFileError> fileError;
    // The system's or the file layer's words on a file that could not be opened or read.
    std::string readProblem;
    // TooLarge: the faces and vertices as counted against the limits.
    std::uint64_t faces = 0, vertices = 0;
    // NoSuchLevel: the level asked for and the number of levels the file has.
    std::uint32_t lod = 0, levels = 0;
    // NoSuchAnimation, AnimationWithoutKeys: what was asked for and what the file has, in words.
    std::string animationProblem;

    AbcFamily family = AbcFamily::Geometry;
    // The file was LTA text, read into the model of pieces.
    bool lta = false;
    // What the file's reader noticed without refusing it (of LTA: node kinds it skipped).
    Warnings readWarnings;
    // The loader took the file (the limits or the level may still refuse it).
    bool loaded = false;
    // The model of the file's family once it was told, loaded or emptied by the refusal; null
    // when the file was never read.
    const CAbcModel* geometry = nullptr;
    const CAbcPiecesModel* pieces = nullptr;
    // Version 6 with keepPositionsBeforeBake: vertex i's position before the bake.
    std::vector<Vec3> positionsBeforeBake;
    Warnings warnings;
    // A later-version file: what became of each child model it names, with the warnings of their
    // animations.
    ChildModelsOutcome childModels;

    bool Imported() const { return status == ImportStatus::Imported; }
};

// Why an input of more than `limit` bytes is not read, as readProblem holds it.
std::string LargerThan(std::uint64_t limit);

#endif
