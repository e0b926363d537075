/*
 * Works out the byte size of a mip and gives names to formats and flag bits. DtxFormatNamed
 * compares a text with what DtxFormatName returns, so the spellings stand in one place.
 */
#include "dtx/DtxFormatInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

std::uint64_t DtxMipBytes(DtxFormat format, std::uint32_t width, std::uint32_t height)
{
    if (format == DtxFormat::Bgra32)
        return std::uint64_t{width} * height * 4;
    // A side of up to 4 takes one block and a longer one rounds up: 5x3 is 2 x 1 blocks, 16 bytes
    // in DXT1 and 32 in DXT3 or DXT5.
    const std::uint64_t blocks =
        std::uint64_t{width > 4 ? (width + 3) / 4 : 1} * (height > 4 ? (height + 3) / 4 : 1);
    return blocks * (format == DtxFormat::Dxt1 ? 8 : 16);
}

const char* DtxFormatName(DtxFormat format)
{
    switch (format)
    {
    case DtxFormat::Bgra32:
        return "32-bit";
    case DtxFormat::Dxt1:
        return "DXT1";
    case DtxFormat::Dxt3:
        return "DXT3";
    case DtxFormat::Dxt5:
        return "DXT5";
    }
    // Reached only by a value that is none of the cases above.
    return "unknown";
}

std::optional<DtxFormat> DtxFormatNamed(std::string_view name)
{
    for (const DtxFormat format :
         {DtxFormat::Bgra32, DtxFormat::Dxt1, DtxFormat::Dxt3, DtxFormat::Dxt5})
    {
        const std::string_view known = DtxFormatName(format);
        // tolower is undefined for negative values, which a plain char can hold, hence the casts.
        const auto sameLetter = [](char a, char b)
        {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        };
        // Given both ends, equal also compares the lengths, so DXT or DXT11 matches nothing.
        if (std::equal(name.begin(), name.end(), known.begin(), known.end(), sameLetter))
            return format;
    }
    return std::nullopt;
}

std::vector<std::string> DtxFlagNames(std::uint32_t flags)
{
    struct Named
    {
        std::uint32_t bit;
        const char* name;
    };
    static constexpr Named kNames[] = {
        {0x0001, "FULLBRITE"},     {0x0002, "PREFER16BIT"},  {0x0004, "MIPSALLOCED"},
        {0x0008, "SECTIONSFIXED"}, {0x0040, "NOSYSCACHE"},   {0x0080, "PREFER4444"},
        {0x0100, "PREFER5551"},    {0x0200, "32BITSYSCOPY"}, {0x0400, "CUBEMAP"},
        {0x0800, "BUMPMAP"},       {0x1000, "LUMBUMPMAP"},
    };
    std::vector<std::string> names;
    for (unsigned i = 0; i < 32; ++i)
    {
        const std::uint32_t bit = std::uint32_t{1} << i;
        if (!(flags & bit))
            continue;
        const char* name = nullptr;
        // The name stays null for a bit outside the table, so bit 4 comes out as 0x10.
        for (const Named& named : kNames)
            name = named.bit == bit ? named.name : name;
        if (name)
            names.emplace_back(name);
        else
        {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%X", bit);
            names.emplace_back(hex);
        }
    }
    return names;
}
