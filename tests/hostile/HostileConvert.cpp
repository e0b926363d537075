#include "tests/hostile/HostileConvert.h"

#include "import/ImportOutcome.h"
#include "tests/hostile/AllocationMeter.h"
#include "tests/hostile/GltfDocumentCheck.h"
#include "tests/hostile/HostileImport.h"
#include "tools/abcimport/animated/AnimatedExport.h"
#include "tools/abcimport/gltf/GltfWriter.h"
#include "tools/abcimport/info/AbcInfo.h"
#include "tools/abcimport/load/LoadedInput.h"
#include "tools/abcimport/output/ExportResult.h"
#include "words/ImportRefusal.h"

#include <functional>
#include <ostream>
#include <streambuf>

namespace
{

// Counts what is written and keeps none of it, as a terminal or a file would not be held in the
// converter's memory.
class CountingBuffer : public std::streambuf
{
public:
    std::size_t Count() const { return m_count; }

protected:
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            ++m_count;
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char*, std::streamsize n) override
    {
        m_count += static_cast<std::size_t>(n);
        return n;
    }

private:
    std::size_t m_count = 0;
};

std::size_t Written(const std::function<void(std::ostream&)>& write)
{
    CountingBuffer buffer;
    std::ostream out(&buffer);
    write(out);
    return buffer.Count();
}

// The skinned scene of the imported level, checked against the format's rules and written as the
// .glb's JSON; the buffer stays in the document. A value the format cannot hold refuses the
// export, as the converter refuses it.
void ExportSkinnedIntoMemory(const LoadedInput& input, std::vector<std::string>& problems)
{
    try
    {
        const AnimatedScene scene =
            BuildPiecesScene(*PiecesModel(input), input.lod, msHost_View(input.host.get()), {});
        CheckGltfDocument(scene.document, problems);
        if (Written([&](std::ostream& out) { gltf::WriteJson(scene.document, nullptr, out); }) == 0)
            problems.push_back("the skinned export wrote no JSON");
    }
    catch (const CExportError&)
    {
    }
}

} // namespace

std::vector<std::string> ConvertHostile(const std::string& name,
                                        std::span<const unsigned char> bytes)
{
    std::vector<std::string> problems;
    std::size_t peak = 0;
    {
        CAllocationMeter meter;
        // A hostile file stands alone: files beside it are no children of it.
        const LoadedInput input = LoadInputBytes(name, bytes, 0, nullptr, false);
        if (!input.outcome.Imported() && input.host)
            problems.push_back("a refused conversion holds a host model");
        if (input.outcome.Imported() && !ImportMessage(input.outcome).empty())
            problems.push_back("an imported conversion has a message");
        const AbcInfo info = InspectLoadedInput(input);
        if (Written([&](std::ostream& out) { WriteInfoText(info, out); }) == 0 ||
            Written([&](std::ostream& out) { WriteInfoJson(info, out); }) == 0)
            problems.push_back("the --info report is empty");
        if (info.imports != input.Imported())
            problems.push_back("the --info verdict differs from the import's");
        if (input.Imported() && PiecesModel(input))
            ExportSkinnedIntoMemory(input, problems);
        peak = meter.PeakBytes();
    }
    const std::size_t allowed = kHeapBytesPerFileByte * bytes.size() + kHeapFixedBytes;
    if (peak > allowed)
        problems.push_back("the conversion held " + std::to_string(peak) +
                           " heap bytes at once for a file of " + std::to_string(bytes.size()) +
                           " bytes; at most " + std::to_string(allowed) + " are allowed");
    return problems;
}
