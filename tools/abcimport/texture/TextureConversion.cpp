/*
 * Tells a texture input by its extension, and makes a DTX file's picture: one read, then the
 * format's name, mip 0 and the alpha fix.
 */
#include "tools/abcimport/texture/TextureConversion.h"

#include "dtx/DtxDecoder.h"
#include "dtx/DtxFileError.h"
#include "dtx/DtxFormatInfo.h"
#include "dtx/DtxReader.h"

#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

bool HasDtxExtension(const std::string& name)
{
    std::string extension = fs::path(name).extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".dtx";
}

std::string ExistingTextureOutput(const std::string& output)
{
    std::error_code error;
    // symlink_status does not follow a link, so even a dangling one counts as existing; a failed
    // lookup gives empty instead of throwing.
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
