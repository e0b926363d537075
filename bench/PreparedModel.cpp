/*
 * Puts a benchmark model on disk as ABC and GLB and measures its import and its plain read in
 * child processes. The ABC file has to be written first, since the GLB conversion and both child
 * runs read it. Sizes, times and the origin of the GLB are gathered in the model's facts, and a
 * failed measurement or fallback import throws instead of returning them half filled.
 */
#include "bench/PreparedModel.h"

#include "bench/ChildProcess.h"
#include "bench/GlbReference.h"
#include "bench/PlugInRunner.h"
#include "modellib/HostModel.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace bench
{

// Run three times; the fastest counts, like the steps timed in the benchmark process.
FreshRun RunFresh(const std::string& mode, const std::vector<std::string>& files)
{
    std::vector<std::string> arguments{mode};
    // The read step takes only the files; the other modes get the plug-in's path ahead of them.
    if (mode != "read")
        arguments.push_back(VORNICK_PLUGIN_PATH);
    arguments.insert(arguments.end(), files.begin(), files.end());
    FreshRun fastest;
    for (int run = 0; run < 3; ++run)
    {
        const ChildRun child = RunChild(VORNICK_IMPORT_ONCE_PATH, arguments);
        FreshRun fresh;
        std::istringstream words(child.output);
        if (!child.exitedWithZero || !(words >> fresh.peakBytes >> fresh.milliseconds))
            throw std::runtime_error("the step \"" + mode + "\" in a process of its own failed");
        // The first run is taken as it is, because the zero time of a new FreshRun could not be
        // beaten. The peak kept is that of the fastest run, not the highest of the three.
        if (run == 0 || fresh.milliseconds < fastest.milliseconds)
            fastest = fresh;
    }
    return fastest;
}

namespace
{

// The converter's own GLB when it writes one; otherwise the host model exported by the library.
void WriteGlb(PreparedModel& model, PlugInInterface& plugIn)
{
    // Swaps the last four characters, so the path must end in a suffix as long as .abc: box.abc
    // gives box.glb.
    model.glbPath = model.abcPath.substr(0, model.abcPath.size() - 4) + ".glb";
    const ChildRun converted =
        RunChild(VORNICK_ABCIMPORT_PATH, {model.abcPath, "-o", model.glbPath});
    // A zero exit alone is not enough: the output must also pass as a GLB file.
    if (converted.exitedWithZero && IsGlb(model.glbPath))
        model.facts.glbSource = "abcimport";
    else
    {
        HostModelPtr host = MakeHostModel();
        const std::string problem = ImportThroughPlugIn(plugIn, host.get(), model.abcPath);
        if (!problem.empty())
            throw std::runtime_error(problem);
        ExportGlb(host.get(), model.glbPath);
        model.facts.glbSource = "the export library from the imported host model";
    }
    model.facts.glbBytes = std::filesystem::file_size(model.glbPath);
}

} // namespace

PreparedModel PrepareModel(const ModelShape& shape, const CTempFolder& folder,
                           PlugInInterface& plugIn)
{
    return PrepareModel(shape.name, MakeModel(shape).Build(), folder, plugIn);
}

PreparedModel PrepareModel(const std::string& name, const fixture::Bytes& bytes,
                           const CTempFolder& folder, PlugInInterface& plugIn)
{
    PreparedModel model;
    model.facts.name = name;
    model.abcPath = folder.Write(bytes, name + ".abc");
    model.facts.abcBytes = bytes.size();
    WriteGlb(model, plugIn);
    model.facts.freshImport = RunFresh("import", {model.abcPath});
    model.facts.freshFloor = RunFresh("read", {model.abcPath});
    return model;
}

} // namespace bench
