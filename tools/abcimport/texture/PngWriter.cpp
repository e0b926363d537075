#include "tools/abcimport/texture/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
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

// Where the encoded bytes go: a file, or the end of a buffer in memory.
struct PngSink
{
    std::FILE* file = nullptr;
    std::vector<std::uint8_t>* memory = nullptr;
};

void AppendToMemory(png_structp png, png_bytep data, png_size_t length)
{
    auto* memory = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bool grown = true;
    try
    {
        memory->insert(memory->end(), data, data + length);
    }
    catch (const std::bad_alloc&)
    {
        grown = false;
    }
    // No exception may cross libpng's C frames; its own error path unwinds them.
    if (!grown)
        png_error(png, "not enough memory for the picture");
}

void FlushNothing(png_structp) {}

// libpng reports errors by longjmp; only plain data lives in this frame, so that nothing with a
// destructor is skipped.
bool WriteRows(const PngSink& sink, int width, int height, int colourType, png_bytep* rows,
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
    if (sink.memory)
        png_set_write_fn(png, sink.memory, AppendToMemory, FlushNothing);
    else
        png_init_io(png, sink.file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool EncodePixels(const PngSink& sink, const std::uint8_t* pixels, int width, int height,
                  bool alpha, WriteProblem& problem)
{
    const std::size_t rowBytes = static_cast<std::size_t>(width) * (alpha ? 4 : 3);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(pixels + static_cast<std::size_t>(y) * rowBytes);
    return WriteRows(sink, width, height, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                     rows.data(), problem);
}

std::string WritePixels(const std::uint8_t* pixels, int width, int height, bool alpha,
                        const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return std::string("cannot create the file: ") + std::strerror(errno);
    WriteProblem problem;
    bool written = EncodePixels({file, nullptr}, pixels, width, height, alpha, problem);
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

std::vector<std::uint8_t> EncodeRgbaPng(const std::uint8_t* rgba, int width, int height)
{
    std::vector<std::uint8_t> encoded;
    WriteProblem problem;
    if (!EncodePixels({nullptr, &encoded}, rgba, width, height, true, problem))
        encoded.clear();
    return encoded;
}
