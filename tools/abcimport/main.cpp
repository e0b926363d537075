// abcimport: imports a LithTech ABC model into a host model and writes it out as JSON.
#include "abc/AbcModel.h"
#include "modellib/msHost.h"
#include "plugin/AbcImport.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace
{

enum Exit
{
    kImported = 0,
    kRefused = 1,
    kUsage = 2,
    kCannotWrite = 3,
};

int Usage(const char* problem)
{
    std::fprintf(stderr, "abcimport: %s\nusage: abcimport INPUT.abc -o OUTPUT.json\n", problem);
    return kUsage;
}

struct HostModelDeleter
{
    void operator()(msModel* model) const { msHost_FreeModel(model); }
};

} // namespace

int main(int argc, char** argv)
{
    const char* input = nullptr;
    const char* output = nullptr;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "-o") == 0)
        {
            if (++i == argc)
                return Usage("-o needs a file name");
            output = argv[i];
        }
        else if (!input)
            input = argv[i];
        else
            return Usage("more than one input given");
    }
    if (!input)
        return Usage("no input given");
    if (!output)
        return Usage("no output given (-o OUTPUT.json)");

    std::unique_ptr<msModel, HostModelDeleter> host(msHost_CreateModel());
    auto model = std::make_unique<CAbcModel>();
    const AbcImportResult result = ImportAbcFile(*model, input, host.get());
    if (result.status != 0)
    {
        std::fprintf(stderr, "abcimport: %s: %s\n", input,
                     result.message.IsEmpty() ? "nothing imported" : result.message.GetString());
        return kRefused;
    }
    if (!msHost_WriteJson(host.get(), output))
    {
        std::fprintf(stderr, "abcimport: %s: cannot write the output file\n", output);
        return kCannotWrite;
    }
    return kImported;
}
