/*
 * Reads a model file into a fresh host model, hands that model to the plug-in's export with the
 * output path, and turns what comes back into a Conversion. Reading failures return early with
 * kExitRefused, before the plug-in is run. After the run its messages are reported whether or not
 * a file was written.
 */
#include "tools/abcimport/run/ExportThroughModule.h"

#include "modellib/HostModel.h"
#include "ms3d/Ms3dFileError.h"
#include "ms3d/Ms3dHostModel.h"

#include <fstream>
#include <iterator>
#include <new>
#include <sstream>

namespace
{

// Adds one problem for each line of the text: with the prefix "warning: ", "a\nb" gives "warning:
// a" and "warning: b". Empty text adds nothing.
void AddLines(Conversion& conversion, const std::string& subject, const std::string& prefix,
              const std::string& text)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        conversion.problems.push_back({subject, prefix + line});
}

} // namespace

Conversion ExportThroughModule(const CPlugInModule& module, const std::string& input,
                               const std::string& shownInput, const std::string& output)
{
    HostModelPtr host = MakeHostModel();
    try
    {
        std::ifstream in(input, std::ios::binary);
        if (!in)
            return Conversion::Failed(kExitRefused, shownInput, "cannot open the file");
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        // The iterators stop at a read error just as at the end of the file; without this check a
        // cut-off read would be parsed as the whole model.
        if (in.bad())
            return Conversion::Failed(kExitRefused, shownInput, "cannot read the file");
        ReadMs3dIntoHost(bytes, input, host.get());
    }
    catch (const CMs3dFileError& error)
    {
        return Conversion::Failed(kExitRefused, shownInput, error.what());
    }
    catch (const std::bad_alloc&)
    {
        return Conversion::Failed(kExitRefused, shownInput, "out of memory while reading it");
    }
    const PlugInExport run = RunExportPlugIn(module.PlugIn(), host.get(), output);
    Conversion done;
    done.status = run.written ? kExitImported : kExitRefused;
    for (const std::string& message : run.messages)
        AddLines(done, run.written ? output : shownInput, run.written ? "warning: " : "", message);
    // Counted in the host model, not in the file written.
    const int meshes = msModel_GetMeshCount(host.get());
    done.meshes = static_cast<std::size_t>(meshes);
    for (int i = 0; i < meshes; ++i)
        done.triangles +=
            static_cast<std::size_t>(msMesh_GetTriangleCount(msModel_GetMeshAt(host.get(), i)));
    return done;
}
