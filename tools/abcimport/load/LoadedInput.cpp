#include "tools/abcimport/load/LoadedInput.h"

#include "framework/CFile.h"
#include "plugin/AbcImport.h"
#include "tools/abcimport/load/InputBytes.h"

#include <new>

namespace
{

// The steps ImportAbcFile runs, with the positions kept between the load and the bake.
void ImportVersion6(LoadedInput& input, std::span<const unsigned char> bytes)
{
    auto& model = input.model.emplace<std::unique_ptr<CAbcModel>>(std::make_unique<CAbcModel>());
    const CString path(input.path.c_str());
    CFile file;
    if (!file.OpenMemory(path, bytes.data(), bytes.size()))
    {
        input.loadProblem = "cannot read the file: it is larger than 4 GiB";
        input.message = "Cannot read " + input.path + ": it is larger than 4 GiB";
        return;
    }
    CString message = LoadAbcModel(*model, file, path, &input.loadProblem);
    input.loaded = message.IsEmpty();
    if (input.loaded)
    {
        input.unbakedPositions.reserve(model->m_vertices.size());
        for (const AbcVertex& vertex : model->m_vertices)
            input.unbakedPositions.push_back(vertex.position);
        message = CheckAbcLimits(*model);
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
}

} // namespace

LoadedInput LoadInput(const std::string& path)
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
    return LoadInputBytes(path, read.bytes);
}

LoadedInput LoadInputBytes(const std::string& path, std::span<const unsigned char> bytes)
{
    LoadedInput input;
    input.path = path;
    try
    {
        ImportVersion6(input, bytes);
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
