/*
 * Turns one picture into a texture file, with the refusals placed before any change on disk. The
 * picture is converted wholly in memory, then the folder is made if asked for, then the bytes are
 * written. The plan's warnings and the closing text are reported only after the write has
 * succeeded.
 */
#include "tools/abcimport/run/PictureConversion.h"

#include "dtx/DtxWriteError.h"
#include "dtx/DtxWriter.h"
#include "tools/abcimport/output/OutputFile.h"
#include "words/ConverterLines.h"

#include <filesystem>

namespace fs = std::filesystem;

Conversion ConvertPicture(const ConversionJob& job, const OutputSettings& settings)
{
    if (SameFile(job.input, job.output))
        return Conversion::Failed(kExitUsage, job.output,
                                  "is the input; write the texture to another file");
    static const DtxRequest kNewTexture;
    // Without a request from the settings, a default one is used, so the conversion and the
    // closing text work from the same request.
    const DtxRequest& request = settings.dtx ? *settings.dtx : kNewTexture;
    const PictureTexture texture = PictureToTexture(job.input, request, true);
    if (texture.refusal != PictureTexture::Refusal::None)
        return Conversion::Failed(kExitRefused, job.shown, texture.words);
    // A batch's folder is made only now, so that a folder of refused files stays unmade.
    const fs::path folder = fs::path(job.output).parent_path();
    std::error_code error;
    // A bare file name such as "a.dtx" has an empty parent path and needs no folder; `error` then
    // stays clear and the check below passes.
    if (settings.makeFolder && !folder.empty())
        fs::create_directories(folder, error);
    if (error)
        return Conversion::Failed(kExitCannotWrite, folder.string(),
                                  "cannot make the folder: " + error.message());
    try
    {
        WriteDtxBytes(texture.bytes, job.output);
    }
    catch (const CDtxWriteError& failed)
    {
        return Conversion::Failed(kExitCannotWrite, job.output, failed.what());
    }
    Conversion done;
    for (const Warning& warning : texture.plan.warnings)
        done.problems.push_back({job.output, "warning: " + WarningLine(warning)});
    done.converted = PictureTextureText(texture, request);
    return done;
}
