/*
 * Turns a DTX file into a PNG on disk and reports a refused texture or exhausted memory while
 * reading as a failed Conversion instead of an exception. ConvertTexture gets its picture from
 * ReadTexturePicture, which reads, decodes and settles the alpha, and touches the output folder
 * and file only once that has succeeded. The functions share no state.
 */
#include "tools/abcimport/texture/TextureConversion.h"

#include "dtx/DtxDecoder.h"
#include "dtx/DtxFileError.h"
#include "dtx/DtxFormatInfo.h"
#include "dtx/DtxReader.h"
#include "tools/abcimport/preview/PngWriter.h"

#include <cctype>
#include <filesystem>
#include <new>

namespace fs = std::filesystem;

bool HasDtxExtension(const std::string& name)
{
    // The extension starts at the last dot: "a.b.DTX" gives ".DTX" and matches, while a file named
    // just ".dtx" has no extension and does not.
    std::string extension = fs::path(name).extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".dtx";
}

std::string ExistingTextureOutput(const std::string& output)
{
    std::error_code error;
    // Looks at a link itself, not its target, so a dangling link counts as existing output.
    return fs::exists(fs::symlink_status(output, error)) ? output : std::string();
}

RgbaPicture ReadTexturePicture(const std::string& path, std::string* format)
{
    const DtxTexture texture = ReadDtxFile(path);
    if (format)
        *format = DtxFormatName(texture.header.format);
    RgbaPicture picture = DecodeMip0(texture);
    MakeUnusedAlphaOpaque(picture);
    return picture;
}

Conversion ConvertTexture(const std::string& input, const std::string& shownInput,
                          const std::string& output, bool makeFolder, std::string* summary)
{
    RgbaPicture picture;
    std::string format;
    try
    {
        picture = ReadTexturePicture(input, &format);
    }
    catch (const CDtxFileError& error)
    {
        return Conversion::Failed(kExitRefused, shownInput, error.what());
    }
    catch (const std::bad_alloc&)
    {
        return Conversion::Failed(kExitRefused, shownInput,
                                  "out of memory while reading the texture");
    }
    // A batch's folder is made only now, so that a folder of refused files stays unmade.
    const fs::path folder = fs::path(output).parent_path();
    // Stays clear when no folder is wanted, when the output names none, or when the folder is
    // already there.
    std::error_code error;
    if (makeFolder && !folder.empty())
        fs::create_directories(folder, error);
    if (error)
        return Conversion::Failed(kExitCannotWrite, folder.string(),
                                  "cannot make the folder: " + error.message());
    const std::string problem = WriteRgbaPng(picture.rgba.data(), static_cast<int>(picture.width),
                                             static_cast<int>(picture.height), output);
    if (!problem.empty())
        return Conversion::Failed(kExitCannotWrite, output, problem);
    // Set only after the picture is written; a failed conversion leaves the caller's string
    // untouched.
    if (summary)
        *summary = "the " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                   " " + format + " texture";
    return {};
}
