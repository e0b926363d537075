/*
 * Words a failed import in two ways from the same outcome. ImportMessage gives the whole refusal,
 * in most cases with the file's path, while LoadProblem gives only the reason a file did not load.
 * Both choose by status, and then by stage where one status covers several cases, such as memory
 * running out.
 */
#include "words/ImportRefusal.h"

namespace
{

std::string MissingLevel(const ImportOutcome& outcome)
{
    const std::uint32_t levels = outcome.levels;
    // Levels count from 0, so the last is one below the count: 4 levels read "levels 0 to 3". The
    // subtraction is reached only from 3 up and cannot wrap round.
    const std::string has = levels <= 1   ? "level 0 only"
                            : levels == 2 ? "levels 0 and 1"
                                          : "levels 0 to " + std::to_string(levels - 1);
    return "No level of detail " + std::to_string(outcome.lod) + " in " + outcome.path +
           ": it has " + has;
}

// Memory that ran out outside the read, the load and the bake is told as the plug-in's boundary
// tells any failure of the import.
bool OutOfMemoryWhileReading(ImportStage stage)
{
    return stage == ImportStage::Read || stage == ImportStage::Load || stage == ImportStage::Bake;
}

} // namespace

std::string ImportMessage(const ImportOutcome& outcome)
{
    const std::string& path = outcome.path;
    switch (outcome.status)
    {
    case ImportStatus::Imported:
        return {};
    case ImportStatus::CannotOpen:
        return "Error Opening: " + path;
    case ImportStatus::CannotRead:
        // The file layer's words begin with the file's name.
        if (outcome.stage == ImportStage::Load)
            return "Cannot read " + outcome.readProblem;
        return "Cannot read " + path + ": " + outcome.readProblem;
    case ImportStatus::Damaged:
    case ImportStatus::NotAbcFile:
        // fileError is used without a check, so an outcome with this status, or with
        // UnsupportedVersion below, must carry one.
        return "Damaged file: " + path + ": " + outcome.fileError->what();
    case ImportStatus::UnsupportedVersion:
        return outcome.fileError->Problem() + ": " + path;
    case ImportStatus::TooLarge:
        return "Too many faces (" + std::to_string(static_cast<int>(outcome.faces)) +
               ") or vertices (" + std::to_string(static_cast<int>(outcome.vertices)) + ").";
    case ImportStatus::NoSuchLevel:
        return MissingLevel(outcome);
    case ImportStatus::NoSuchAnimation:
    case ImportStatus::AnimationWithoutKeys:
        return path + ": " + outcome.animationProblem;
    case ImportStatus::OutOfMemory:
        if (OutOfMemoryWhileReading(outcome.stage))
            return "Out of memory while reading " + path + ".";
        return "The import of " + path + " failed: Out of memory.";
    }
    return {};
}

std::string LoadProblem(const ImportOutcome& outcome)
{
    // A file that loaded has no load problem, even when a later step refused the import.
    if (outcome.loaded)
        return {};
    switch (outcome.status)
    {
    case ImportStatus::CannotOpen:
        return "cannot open the file: " + outcome.readProblem;
    case ImportStatus::CannotRead:
        // In the Load stage the problem already names the file, so no words are put before it.
        if (outcome.stage == ImportStage::Load)
            return outcome.readProblem;
        return "cannot read the file: " + outcome.readProblem;
    case ImportStatus::Damaged:
    case ImportStatus::NotAbcFile:
    case ImportStatus::UnsupportedVersion:
        return outcome.fileError->what();
    case ImportStatus::OutOfMemory:
        // Only the bake is told apart; any other stage counts as reading.
        if (outcome.stage == ImportStage::Bake)
            return "out of memory while baking the rest pose";
        return "out of memory while reading the file";
    // The other statuses do not speak of loading, so they give no reason here.
    default:
        return {};
    }
}
