// libFuzzer target: every input is one DTX texture, read from memory and, when read, decoded.
// Besides the sanitizers, it stops on any broken promise of the reader: a texture whose mips do
// not fill the file exactly, a decode of the wrong size, or a refusal that does not name the file.
#include "dtx/DtxDecoder.h"
#include "dtx/DtxFileError.h"
#include "dtx/DtxFormatInfo.h"
#include "dtx/DtxReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace
{

constexpr const char* kName = "fuzz-input.dtx";

[[noreturn]] void Broken(const char* promise)
{
    std::fprintf(stderr, "dtx_fuzzer: %s\n", promise);
    std::abort();
}

void Check(const DtxTexture& texture, std::size_t size)
{
    std::uint64_t end = kDtxHeaderBytes;
    for (const DtxMip& mip : texture.mips)
    {
        if (mip.offset != end ||
            mip.bytes != DtxMipBytes(texture.header.format, mip.width, mip.height))
            Broken("a mip is not where the chain puts it");
        end += mip.bytes;
    }
    if (end != size || texture.mip0.size() != texture.mips.at(0).bytes)
        Broken("the mips do not fill the file exactly");
    RgbaPicture picture = DecodeMip0(texture);
    if (picture.rgba.size() != std::size_t{texture.header.width} * texture.header.height * 4)
        Broken("the decoded picture is not the size of mip 0");
    MakeUnusedAlphaOpaque(picture);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try
    {
        Check(ReadDtx({data, size}, kName), size);
    }
    catch (const CDtxFileError& error)
    {
        if (std::string_view(error.what()).find(kName) == std::string_view::npos)
            Broken("a refusal does not name the file");
    }
    return 0;
}
