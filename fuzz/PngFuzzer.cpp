// libFuzzer target: every input is one PNG picture given as a texture, read from memory as
// --texture reads it. Besides the sanitizers, it stops on any broken promise of the reader: a
// picture outside 1 to 4096 pixels a side, pixels that do not fill it, a picture that does not
// come back the same through its own PNG, or a refusal that does not name the file.
#include "tools/abcimport/texture/PngPictureReader.h"
#include "tools/abcimport/texture/PngWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace
{

constexpr const char* kName = "fuzz-input.png";

[[noreturn]] void Broken(const char* promise)
{
    std::fprintf(stderr, "png_fuzzer: %s\n", promise);
    std::abort();
}

void Check(const RgbaPicture& picture)
{
    if (picture.width < 1 || picture.height < 1 || picture.width > kPngMaxSide ||
        picture.height > kPngMaxSide)
        Broken("the picture's size is outside the limits");
    if (picture.rgba.size() != std::size_t{picture.width} * picture.height * 4)
        Broken("the pixels do not fill the picture");
    const std::vector<std::uint8_t> again = EncodeRgbaPng(
        picture.rgba.data(), static_cast<int>(picture.width), static_cast<int>(picture.height));
    if (ReadPngPicture(again, kName).rgba != picture.rgba)
        Broken("the picture does not come back the same through its own PNG");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try
    {
        Check(ReadPngPicture({data, size}, kName));
    }
    catch (const CPngReadError& error)
    {
        if (std::string_view(error.what()).find(kName) == std::string_view::npos)
            Broken("a refusal does not name the file");
    }
    return 0;
}
