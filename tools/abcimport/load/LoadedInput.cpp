#include "tools/abcimport/load/LoadedInput.h"

#include "abc/AbcLaterModel.h"
#include "framework/CFile.h"
#include "import/children/ChildModelFolder.h"
#include "import/children/ChildModels.h"
#include "plugin/AbcImport.h"
#include "plugin/AbcLaterImport.h"
#include "tools/abcimport/load/InputBytes.h"

#include <algorithm>
#include <new>

namespace
{

// The refusal of a level of detail that the file lacks, naming those it has.
std::string MissingLevel(const std::string& path, std::uint32_t lod, std::uint32_t levels)
{
    const std::string has = levels <= 1   ? "level 0 only"
                            : levels == 2 ? "levels 0 and 1"
                                          : "levels 0 to " + std::to_string(levels - 1);
    return "No level of detail " + std::to_string(lod) + " in " + path + ": it has " + has;
}

// A child is read as any input is, with its size limit and its refusals.
ChildFileBytes ReadChild(const std::string& path)
{
    InputBytes read = ReadInputBytes(path);
    return {std::move(read.bytes), read.problem.empty() ? std::string() : read.reason};
}

ChildModelsOutcome ChildModelsOf(AbcLaterModel& model, const std::string& path, bool lookFor)
{
    if (!lookFor)
        return ChildModelsNotLookedFor(model);
    ChildModelFolder folder(path, ReadChild);
    return JoinChildModels(model, folder);
}

// The steps ImportAbcFile runs, with the positions kept between the load and the bake.
void ImportBytes(LoadedInput& input, std::span<const unsigned char> bytes, std::uint32_t lod,
                 bool childModels)
{
    auto model = std::make_unique<CAbcModel>();
    auto later = std::make_unique<AbcLaterModel>();
    const CString path(input.path.c_str());
    CFile file;
    if (!file.OpenMemory(path, bytes.data(), bytes.size()))
    {
        input.model = std::move(model);
        input.loadProblem = "cannot read the file: it is larger than 4 GiB";
        input.message = "Cannot read " + input.path + ": it is larger than 4 GiB";
        return;
    }
    AbcFamily family = AbcFamily::Version6;
    CString message = LoadAbcModel(*model, *later, family, file, path, &input.loadProblem);
    input.loaded = message.IsEmpty();
    if (family == AbcFamily::Later && input.loaded)
        input.childModels = ChildModelsOf(*later, input.path, childModels);
    if (family == AbcFamily::Later)
    {
        // Every piece holds the Header's number of levels; a file of none still imports empty
        // meshes at level 0.
        const std::uint32_t levels = std::max<std::uint32_t>(later->m_header.lodCount, 1);
        if (input.loaded && lod >= levels)
            input.message = MissingLevel(input.path, lod, levels);
        else if (input.loaded)
        {
            HostModelPtr host = MakeHostModel();
            const AbcImportResult built = BuildLaterModel(*later, host.get(), lod);
            if (built.status == 0)
                input.host = std::move(host);
            input.message = built.message.GetString();
        }
        else
            input.message = message.GetString();
        input.model = std::move(later);
        return;
    }
    if (input.loaded)
    {
        // The vertices of vertex-animated nodes stand at frame 0 of the first animation, as the
        // bake places them, instead of at their placeholders.
        if (model->m_animationCount != 0)
            model->PlaceFrameVertices(model->m_animations[0].rootTrack);
        input.unbakedPositions.reserve(model->m_vertices.size());
        for (const AbcVertex& vertex : model->m_vertices)
            input.unbakedPositions.push_back(vertex.position);
        message = CheckAbcLimits(*model);
        if (message.IsEmpty() && lod > 0)
            message = MissingLevel(input.path, lod, 1).c_str();
    }
    if (message.IsEmpty())
    {
        message = BakeAbcModel(*model, path);
        // A failed bake leaves the model empty: there is nothing loaded to report on.
        if (!message.IsEmpty())
        {
            input.loaded = false;
            input.loadProblem = "out of memory while baking the rest pose";
        }
    }
    if (message.IsEmpty())
    {
        HostModelPtr host = MakeHostModel();
        BuildAbcHostModel(*model, host.get());
        input.host = std::move(host);
    }
    input.message = message.GetString();
    input.model = std::move(model);
}

} // namespace

LoadedInput LoadInput(const std::string& path, std::uint32_t lod, bool childModels)
{
    LoadedInput input;
    input.path = path;
    InputBytes read;
    try
    {
        read = ReadInputBytes(path);
    }
    catch (const std::bad_alloc&)
    {
        input.loadProblem = "out of memory while reading the file";
        input.message = "Out of memory while reading " + path + ".";
        return input;
    }
    if (!read.problem.empty())
    {
        input.loadProblem = read.reason;
        input.message = read.problem;
        return input;
    }
    return LoadInputBytes(path, read.bytes, lod, childModels);
}

LoadedInput LoadInputBytes(const std::string& path, std::span<const unsigned char> bytes,
                           std::uint32_t lod, bool childModels)
{
    LoadedInput input;
    input.path = path;
    input.lod = lod;
    try
    {
        ImportBytes(input, bytes, lod, childModels);
    }
    catch (const std::bad_alloc&)
    {
        // Where the plug-in's boundary catches it: the host's library building the meshes.
        input.host.reset();
        input.message = "The import of " + path + " failed: Out of memory.";
    }
    return input;
}

const CAbcModel* Version6Model(const LoadedInput& input)
{
    const auto* model = std::get_if<std::unique_ptr<CAbcModel>>(&input.model);
    return model ? model->get() : nullptr;
}

const AbcLaterModel* LaterModel(const LoadedInput& input)
{
    const auto* model = std::get_if<std::unique_ptr<AbcLaterModel>>(&input.model);
    return model ? model->get() : nullptr;
}
