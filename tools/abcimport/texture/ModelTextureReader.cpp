/*
 * Turns a list of paths into pictures in memory with their PNG encodings. ReadModelTextures picks
 * a reader by extension, encodes what it returns, and translates either reader's exception into a
 * TextureReadProblem through the KindOf overloads. One failure ends the run, and the textures read
 * before it are dropped.
 */
#include "tools/abcimport/texture/ModelTextureReader.h"

#include "dtx/DtxFileError.h"
#include "tools/abcimport/texture/PngPictureReader.h"
#include "tools/abcimport/texture/PngWriter.h"
#include "tools/abcimport/texture/TextureConversion.h"

#include <cctype>
#include <filesystem>
#include <new>

namespace
{

using Kind = TextureReadProblem::Kind;

Kind KindOf(CDtxFileError::Kind kind)
{
    switch (kind)
    {
    case CDtxFileError::Kind::CannotRead:
        return Kind::CannotRead;
    case CDtxFileError::Kind::UnsupportedVersion:
    case CDtxFileError::Kind::UnsupportedFormat:
        return Kind::Unsupported;
    default:
        return Kind::Damaged;
    }
}

Kind KindOf(CPngReadError::Kind kind)
{
    switch (kind)
    {
    case CPngReadError::Kind::CannotRead:
        return Kind::CannotRead;
    case CPngReadError::Kind::TooLarge:
        return Kind::TooLarge;
    case CPngReadError::Kind::Unsupported:
        return Kind::Unsupported;
    // A file that does not begin as a PNG, Kind::NotPng, ends up here too.
    default:
        return Kind::Damaged;
    }
}

ModelTextures Failed(Kind kind, const std::string& path, const std::string& message)
{
    return {{}, TextureReadProblem{kind, path, message}};
}

} // namespace

bool HasPngExtension(const std::string& name)
{
    std::string extension = std::filesystem::path(name).extension().string();
    // tolower takes the values of unsigned char or EOF, so a negative char must be converted
    // first.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".png";
}

ModelTextures ReadModelTextures(const std::vector<std::string>& paths)
{
    ModelTextures read;
    for (const std::string& path : paths)
    {
        ModelTexture texture;
        texture.path = path;
        // Each texture before this one was stored, so the count is also its place in `paths`.
        texture.index = static_cast<std::uint32_t>(read.textures.size());
        try
        {
            texture.picture = HasPngExtension(path) ? ReadPngFile(path) : ReadTexturePicture(path);
            texture.png =
                EncodeRgbaPng(texture.picture.rgba.data(), static_cast<int>(texture.picture.width),
                              static_cast<int>(texture.picture.height));
        }
        catch (const CDtxFileError& error)
        {
            return Failed(KindOf(error.GetKind()), path, error.what());
        }
        catch (const CPngReadError& error)
        {
            return Failed(KindOf(error.GetKind()), path, error.what());
        }
        catch (const std::bad_alloc&)
        {
            texture.png.clear();
        }
        // A caught bad_alloc comes here with an empty png, and so does an encoder that returned
        // nothing; both are reported as lack of memory.
        if (texture.png.empty())
            return Failed(Kind::OutOfMemory, path, "out of memory while reading the texture");
        read.textures.push_back(std::move(texture));
    }
    return read;
}
