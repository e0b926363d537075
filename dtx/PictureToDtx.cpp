/*
 * Decides how a picture becomes a DTX texture, then writes it. PlanPictureToDtx starts from a new
 * header or the original's, fits it to the picture, picks the format and gathers warnings.
 * PictureToDtx makes that plan and encodes with the plan's header and format, so a plan asked for
 * alone describes the same texture.
 */
#include "dtx/PictureToDtx.h"

#include "dtx/DtxDecoder.h"
#include "dtx/DtxReader.h"
#include "dtx/DtxWriter.h"

#include <algorithm>

namespace
{

// False for a picture without pixels, so an empty one counts neither as opaque nor as unused.
bool AlphaEverywhere(const RgbaPicture& picture, std::uint8_t alpha)
{
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4)
    {
        if (picture.rgba[i] != alpha)
            return false;
    }
    return !picture.rgba.empty();
}

std::uint64_t PartlyTransparentTexels(const RgbaPicture& picture)
{
    std::uint64_t count = 0;
    // One bit can hold alpha 0 and 255; the values 1 to 254 are counted.
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4)
        count += picture.rgba[i] != 0 && picture.rgba[i] != 255;
    return count;
}

// A zero alpha in a 32-bit, DXT3 or DXT5 texture is an unused channel, which a picture made from
// it shows opaque; in DXT1 it is a transparent texel.
bool KeepsZeroAlpha(const DtxTexture& original, DtxFormat format, const RgbaPicture& picture)
{
    if (original.header.format == DtxFormat::Dxt1 || format == DtxFormat::Dxt1)
        return false;
    // The picture is tested first, so the original's mip is decoded only when the picture is fully
    // opaque.
    return AlphaEverywhere(picture, 255) && AlphaEverywhere(DecodeMip0(original), 0);
}

} // namespace

DtxPlan PlanPictureToDtx(const RgbaPicture& picture, const DtxOriginal* original,
                         std::optional<DtxFormat> format)
{
    CheckDtxPicture(picture);
    DtxPlan plan;
    DtxHeaderBytes base = NewDtxHeader();
    DtxFormat written = format.value_or(DtxFormat::Bgra32);
    // Holds a value only when there is an original, which is why the warnings guarded by it may
    // use `original->path`.
    std::optional<DtxHeader> kept;
    if (original)
    {
        const DtxTexture texture = ReadDtx(original->bytes, original->path);
        kept = texture.header;
        base = KeptDtxHeader(original->bytes);
        written = format.value_or(texture.header.format);
        plan.alphaWrittenZero = KeepsZeroAlpha(texture, written, picture);
    }
    plan.headerBytes = SizedDtxHeader(base, picture.width, picture.height, written);
    // Reading the built header back puts it through the reader's checks and gives the fields the
    // warnings compare.
    plan.header = ReadDtxHeader(plan.headerBytes, original ? original->path : "new texture");
    if (kept && plan.header.mipCount < kept->mipCount)
        plan.warnings.push_back(
            {WarningKind::DtxMipCountCut, original->path, plan.header.mipCount, kept->mipCount});
    // A kept mipsToUse of 0, meaning all, is never above the new value and so gives no warning.
    if (kept && plan.header.mipsToUse < kept->mipsToUse)
        plan.warnings.push_back(
            {WarningKind::DtxMipsToUseCut, original->path, plan.header.mipsToUse, kept->mipsToUse});
    if (written == DtxFormat::Dxt1)
    {
        if (const std::uint64_t partly = PartlyTransparentTexels(picture))
            plan.warnings.push_back({WarningKind::DtxAlphaCutToOneBit, {}, 0, partly});
    }
    return plan;
}

DtxFromPicture PictureToDtx(const RgbaPicture& picture, const DtxOriginal* original,
                            std::optional<DtxFormat> format)
{
    DtxFromPicture result;
    result.plan = PlanPictureToDtx(picture, original, format);
    const DtxHeaderBytes& header = result.plan.headerBytes;
    if (!result.plan.alphaWrittenZero)
    {
        result.bytes = WriteDtx(picture, result.plan.header.format, header);
        return result;
    }
    // The alpha is cleared before encoding, so the smaller mips are made from the zeros too; the
    // colours stay.
    RgbaPicture unused = picture;
    for (std::size_t i = 3; i < unused.rgba.size(); i += 4)
        unused.rgba[i] = 0;
    result.bytes = WriteDtx(unused, result.plan.header.format, header);
    return result;
}
