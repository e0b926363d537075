#include "tools/abcimport/preview/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace
{

// The reason of a failed write, taken where it happens: libpng's own words otherwise reach
// standard error raw, and the system's reason is lost by the time setjmp returns.
struct WriteProblem
{
    char text[128] = "";
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message)
{
    auto* problem = static_cast<WriteProblem*>(png_get_error_ptr(png));
    const int error = errno;
    if (problem->text[0] == '\0')
        std::snprintf(problem->text, sizeof problem->text, "cannot write the picture: %s",
                      error != 0 ? std::strerror(error) : message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp; only plain data lives in this frame, so that nothing with a
// destructor is skipped.
bool WriteRows(std::FILE* file, int width, int height, int colourType, png_bytep* rows,
               WriteProblem& problem)
{
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &problem, OnPngError, OnPngWarning);
    if (!png)
    {
        std::snprintf(problem.text, sizeof problem.text, "libpng could not start");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png)))
    {
        if (problem.text[0] == '\0')
            std::snprintf(problem.text, sizeof problem.text, "libpng could not write the picture");
        png_destroy_write_struct(&png, &info);
        return false;
    }
    errno = 0;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::string WritePixels(const std::uint8_t* pixels, int width, int height, bool alpha,
                        const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return std::string("cannot create the file: ") + std::strerror(errno);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * (alpha ? 4 : 3);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(pixels + static_cast<std::size_t>(y) * rowBytes);
    WriteProblem problem;
    bool written =
        WriteRows(file, width, height, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                  rows.data(), problem);
    if (std::fclose(file) != 0 && written)
    {
        written = false;
        std::snprintf(problem.text, sizeof problem.text, "cannot write the picture: %s",
                      std::strerror(errno));
    }
    // Only a file of our own making is removed: a device or a link named as the picture stays.
    std::error_code error;
    if (!written && std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)))
        std::remove(path.c_str());
    return written ? std::string() : std::string(problem.text);
}

} // namespace

std::string WritePng(const Image& image, const std::string& path)
{
    return WritePixels(image.pixels.data(), image.width, image.height, false, path);
}

std::string WriteRgbaPng(const std::uint8_t* rgba, int width, int height, const std::string& path)
{
    return WritePixels(rgba, width, height, true, path);
}
