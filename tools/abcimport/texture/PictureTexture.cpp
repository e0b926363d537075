/*
 * Converts a PNG picture into a DTX texture, or plans that conversion without making the file.
 * With a like texture, ReadLikeTexture has to run first, because PictureToTexture takes its bytes
 * from the request and not from the disk. Reader errors, writer errors and lack of memory become a
 * refusal or a returned message, so callers go by those.
 */
#include "tools/abcimport/texture/PictureTexture.h"

#include "dtx/DtxFileError.h"
#include "dtx/DtxFormatInfo.h"
#include "dtx/DtxReader.h"
#include "dtx/DtxWriteError.h"
#include "tools/abcimport/texture/PngPictureReader.h"

#include <new>

std::string ReadLikeTexture(DtxRequest& request)
{
    try
    {
        request.likeBytes = ReadDtxFileBytes(request.likePath);
        // The result is dropped: the call is made for the exception it throws when the bytes are
        // no texture it takes.
        ReadDtx(request.likeBytes, request.likePath);
        return {};
    }
    catch (const CDtxFileError& error)
    {
        // Without this the refused file's bytes would stay in the request.
        request.likeBytes.clear();
        return error.what();
    }
    catch (const std::bad_alloc&)
    {
        request.likeBytes.clear();
        return "out of memory while reading the texture";
    }
}

PictureTexture PictureToTexture(const std::string& path, const DtxRequest& request, bool write)
{
    PictureTexture texture;
    using Refusal = PictureTexture::Refusal;
    try
    {
        const RgbaPicture picture = ReadPngFile(path);
        // Stored before the conversion, so that a refusal by the writer still tells the picture's
        // size.
        texture.width = picture.width;
        texture.height = picture.height;
        const DtxOriginal like{request.likeBytes, request.likePath};
        // The path, not the bytes, decides whether there is a like texture.
        const DtxOriginal* original = request.likePath.empty() ? nullptr : &like;
        if (write)
        {
            DtxFromPicture written = PictureToDtx(picture, original, request.format);
            texture.plan = std::move(written.plan);
            texture.bytes = std::move(written.bytes);
        }
        else
            texture.plan = PlanPictureToDtx(picture, original, request.format);
    }
    catch (const CPngReadError& error)
    {
        texture.refusal = Refusal::Picture;
        texture.words = error.what();
    }
    catch (const CDtxWriteError& error)
    {
        // The writer refuses only a size here: the picture's bytes are the PNG reader's own.
        texture.refusal = Refusal::Size;
        texture.words = error.what();
    }
    catch (const CDtxFileError& error)
    {
        texture.refusal = Refusal::Like;
        texture.words = error.what();
    }
    catch (const std::bad_alloc&)
    {
        texture.refusal = Refusal::OutOfMemory;
        texture.words = "out of memory while converting the picture";
    }
    return texture;
}

std::string PictureTextureText(const PictureTexture& texture, const DtxRequest& request)
{
    // The plan is filled in when the picture converts, so `refusal` should be None here. With a
    // like path the text has "a" for "a new" and ends in "like skin.dtx".
    const DtxHeader& header = texture.plan.header;
    const unsigned mips = header.mipCount;
    return "the " + std::to_string(texture.width) + "x" + std::to_string(texture.height) +
           " picture into " + (request.likePath.empty() ? "a new " : "a ") +
           DtxFormatName(header.format) + " texture of " + std::to_string(mips) +
           (mips == 1 ? " mip" : " mips") +
           (request.likePath.empty() ? "" : " like " + request.likePath);
}
