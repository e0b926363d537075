/*
 * Loads an input file into a LoadedInput: its bytes are read once, then imported into one of two
 * model kinds and a host model. LoadRead does the reading, passes .ms3d bytes to their own loader
 * and others to LoadInputBytes, and can try again with a coarser level of detail. Failures do not
 * come back as a null result but in the outcome, whose status and stage tell what went wrong and
 * where, so callers check that before using the models.
 */
#include "tools/abcimport/load/LoadedInput.h"

#include "import/RunImport.h"
#include "modellib/LinkedJointFunctions.h"
#include "tools/abcimport/load/Ms3dInput.h"

#include <new>

namespace
{

// A child is read as any input is, with its size limit and its refusals.
ChildFileBytes ReadChild(const std::string& path)
{
    // Any status but Imported becomes words in the second member, with no bytes in the first.
    // Running out of memory is not caught here.
    InputBytes read = ReadInputBytes(path);
    if (read.status == ImportStatus::CannotOpen)
        return {{}, "cannot open the file: " + read.problem};
    if (read.status != ImportStatus::Imported)
        return {{}, "cannot read the file: " + read.problem};
    return {std::move(read.bytes), {}};
}

} // namespace

namespace
{

LoadedInput LoadRead(const std::string& path, std::uint32_t lod, const JointRequest* joints,
                     bool childModels, const std::vector<std::string>& childFolders, bool coarsest)
{
    LoadedInput input;
    input.path = path;
    input.lod = lod;
    input.outcome.path = path;
    // Holds for the failures returned before the import starts; the results of the loaders below
    // bring their own outcome.
    input.outcome.stage = ImportStage::Read;
    InputBytes read;
    try
    {
        read = ReadInputBytes(path);
    }
    catch (const std::bad_alloc&)
    {
        input.outcome.status = ImportStatus::OutOfMemory;
        return input;
    }
    if (read.status != ImportStatus::Imported)
    {
        input.outcome.status = read.status;
        input.outcome.readProblem = read.problem;
        return input;
    }
    // An .ms3d is told by its bytes and goes on as the file of pieces its export makes.
    const auto load = [&](std::uint32_t level)
    {
        if (IsMs3dBytes(read.bytes))
            return LoadMs3dBytes(path, read.bytes, level, joints, childModels, childFolders);
        return LoadInputBytes(path, read.bytes, level, joints, childModels, childFolders);
    };
    LoadedInput loaded = load(lod);
    // Only a missing level is worth a second try. The test for 0 levels also guards the
    // subtraction below, which would otherwise wrap to 4294967295.
    if (!coarsest || loaded.outcome.status != ImportStatus::NoSuchLevel ||
        loaded.outcome.levels == 0)
        return loaded;
    // Levels count from 0, so a request for 5 in a file with 3 levels loads level 2. The bytes
    // already in memory are used again, and the warning, put before the others, names both 5 and
    // 2.
    const std::uint32_t level = loaded.outcome.levels - 1;
    loaded = load(level);
    loaded.outcome.warnings.insert(loaded.outcome.warnings.begin(),
                                   {WarningKind::CoarserLodTaken, {}, lod, level});
    return loaded;
}

} // namespace

LoadedInput LoadInput(const std::string& path, std::uint32_t lod, const JointRequest* joints,
                      bool childModels, const std::vector<std::string>& childFolders)
{
    return LoadRead(path, lod, joints, childModels, childFolders, false);
}

// Gives the same result as LoadInput when the level asked for exists.
LoadedInput LoadInputOrCoarsest(const std::string& path, std::uint32_t lod,
                                const JointRequest* joints, bool childModels,
                                const std::vector<std::string>& childFolders)
{
    return LoadRead(path, lod, joints, childModels, childFolders, true);
}

LoadedInput LoadInputBytes(const std::string& path, std::span<const unsigned char> bytes,
                           std::uint32_t lod, const JointRequest* joints, bool childModels,
                           const std::vector<std::string>& childFolders)
{
    LoadedInput input;
    input.path = path;
    input.lod = lod;
    input.outcome.path = path;
    try
    {
        // Which kind the file holds is known only after the import, so both are made and handed
        // over; the one not chosen below is freed on leaving the block.
        auto model = std::make_unique<CAbcModel>();
        auto pieces = std::make_unique<CAbcPiecesModel>();
        HostModelPtr host = MakeHostModel();
        ImportOptions options;
        options.lod = lod;
        options.keepPositionsBeforeBake = true;
        // The options keep a pointer to this table. Being static, it is built on the first call
        // and outlives every import.
        static const msJointFunctions linked = LinkedJointFunctions();
        if (joints)
        {
            options.joints = true;
            options.animations = joints->animations;
            options.jointFunctions = &linked;
        }
        options.childModels = childModels;
        options.childModelFolders = childFolders;
        options.readChildFile = ReadChild;
        input.outcome =
            RunImport(ImportInput::Held(path, bytes), options, {*model, *pieces}, host.get());
        // The host model is passed on only after a successful import; otherwise it is freed here
        // and input.host stays as it was.
        if (input.outcome.Imported())
            input.host = std::move(host);
        // The family decides even when the import failed, so a model being present does not mean
        // success.
        if (input.outcome.family == AbcFamily::Pieces)
            input.model = std::move(pieces);
        else
            input.model = std::move(model);
    }
    catch (const std::bad_alloc&)
    {
        // Where the plug-in's boundary catches it.
        input.host.reset();
        // The path and level set at the top are kept, so the failure can still be reported against
        // its input.
        input.outcome.status = ImportStatus::OutOfMemory;
        input.outcome.stage = ImportStage::Build;
    }
    return input;
}

const CAbcModel* GeometryModel(const LoadedInput& input)
{
    // Gives null when the input holds the other kind. The pointer still belongs to the input and
    // is valid only as long as the input keeps that model.
    const auto* model = std::get_if<std::unique_ptr<CAbcModel>>(&input.model);
    return model ? model->get() : nullptr;
}

const CAbcPiecesModel* PiecesModel(const LoadedInput& input)
{
    const auto* model = std::get_if<std::unique_ptr<CAbcPiecesModel>>(&input.model);
    return model ? model->get() : nullptr;
}
