// The preview of an imported fixture, read back as a PNG by libpng.
#include "tests/fixtures/SampleModel.h"
#include "tests/support/HostFixtures.h"
#include "tools/abcimport/preview/PreviewRenderer.h"
#include "tools/abcimport/run/ConvertOne.h"
#include "tools/abcimport/texture/PngWriter.h"

#include <png.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

struct ReadPng
{
    bool ok = false;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

ReadPng Read(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ReadPng read;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return read;
    image.format = PNG_FORMAT_RGB;
    read.rgb.resize(PNG_IMAGE_SIZE(image));
    read.ok = png_image_finish_read(&image, nullptr, read.rgb.data(), 0, nullptr) != 0;
    read.width = static_cast<int>(image.width);
    read.height = static_cast<int>(image.height);
    return read;
}

// How much of the quarter (0 front, 1 side, 2 top, 3 perspective) the model's pixels (neither
// background nor label) span: the larger of their extent's share of its width and of its height.
double Filled(const ReadPng& png, int quarter)
{
    const int w = png.width / 2, h = png.height / 2;
    const int x0 = (quarter % 2) * w, y0 = (quarter / 2) * h;
    int low[2] = {w, h}, high[2] = {-1, -1};
    // One pixel in from each edge, past the lines between the panels.
    for (int y = 1; y < h - 1; ++y)
    {
        for (int x = 1; x < w - 1; ++x)
        {
            const std::uint8_t* p =
                &png.rgb[(static_cast<std::size_t>(y0 + y) * png.width + x0 + x) * 3];
            const Rgb colour{p[0], p[1], p[2]};
            if (colour == kPreviewBackground || colour == kPreviewLabel)
                continue;
            low[0] = std::min(low[0], x), high[0] = std::max(high[0], x);
            low[1] = std::min(low[1], y), high[1] = std::max(high[1], y);
        }
    }
    return std::max(double(high[0] - low[0] + 1) / w, double(high[1] - low[1] + 1) / h);
}

TEST(Preview, SampleIsAPngOfTheAskedSizeWithTheModelInEveryView)
{
    HostModelPtr host = ImportFixture(fixture::SampleModel());
    const std::string path = CTempFolder("preview") + "/sample.png";
    ASSERT_EQ(WritePng(RenderPreview(msHost_View(host.get()), 320, 200), path), "");
    const ReadPng png = Read(path);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 320);
    EXPECT_EQ(png.height, 200);
    for (int quarter = 0; quarter < 4; ++quarter)
    {
        // Each view is scaled so that the model spans nine tenths of the panel one way.
        EXPECT_GT(Filled(png, quarter), 0.85) << "quarter " << quarter;
    }
}

TEST(Preview, EachMeshHasItsOwnColour)
{
    std::set<Rgb> colours;
    for (std::size_t i = 0; i < 16; ++i)
        colours.insert(MeshColour(i));
    EXPECT_EQ(colours.size(), 16u);
    EXPECT_EQ(colours.count(kPreviewBackground), 0u);
}

TEST(Preview, NearerTriangleHidesTheFartherOne)
{
    HostModelPtr host = HostWithMaterial();
    // Two squares facing the front view, the second nearer (larger z) and smaller.
    auto square = [](float half, float z)
    {
        std::vector<FixtureCorner> corners;
        for (const auto& [x, y] : {std::pair{-half, -half},
                                   {half, -half},
                                   {half, half},
                                   {-half, -half},
                                   {half, half},
                                   {-half, half}})
            corners.push_back({{x, y, z}, {0, 0, 1}});
        return corners;
    };
    AddMesh(host.get(), "far", square(1, 0));
    AddMesh(host.get(), "near", square(0.5f, 0.5f));
    const Image image = RenderPreview(msHost_View(host.get()), 200, 200);
    // The front panel is the top left 100 x 100; its centre shows the near square's colour,
    // shaded, so in the proportions of mesh 1's colour rather than mesh 0's.
    const Rgb centre = image.At(50, 50);
    // The far square spans about 31 pixels each way from the centre, the near one 16.
    const Rgb edge = image.At(50, 25);
    auto sameHue = [](Rgb shaded, Rgb base)
    {
        return std::abs(shaded[0] * base[1] - shaded[1] * base[0]) < 2 * 255 &&
               std::abs(shaded[1] * base[2] - shaded[2] * base[1]) < 2 * 255;
    };
    EXPECT_TRUE(sameHue(centre, MeshColour(1)));
    EXPECT_FALSE(sameHue(centre, MeshColour(0)));
    EXPECT_TRUE(sameHue(edge, MeshColour(0)));
}

// A textured square facing the front view shows its picture's texels where it covers them, row
// 0 of the picture at the top (v = 0), lit as an untextured face is; and in perspective too.
TEST(Preview, TexturedSquareShowsItsTexels)
{
    HostModelPtr host = HostWithMaterial();
    std::vector<FixtureCorner> corners;
    for (const auto& [x, y] : {std::pair{-1.0f, -1.0f},
                               {1.0f, -1.0f},
                               {1.0f, 1.0f},
                               {-1.0f, -1.0f},
                               {1.0f, 1.0f},
                               {-1.0f, 1.0f}})
        corners.push_back({{x, y, 0}, {0, 0, 1}, {(x + 1) / 2, (1 - y) / 2}});
    AddMesh(host.get(), "square", corners);
    ModelTexture texture;
    texture.picture = {2, 2, {200, 0, 0, 255, 0, 200, 0, 255, 0, 0, 200, 255, 200, 200, 200, 255}};
    const Image image = RenderPreview(msHost_View(host.get()), 200, 200, {&texture});
    // The front panel is the top left 100 x 100, the square about 90 pixels across within it.
    auto only = [](Rgb pixel, int channel)
    {
        for (int c = 0; c < 3; ++c)
        {
            if ((c == channel) != (pixel[c] > 100))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(only(image.At(30, 30), 0)) << "top left: red";
    EXPECT_TRUE(only(image.At(70, 30), 1)) << "top right: green";
    EXPECT_TRUE(only(image.At(30, 70), 2)) << "bottom left: blue";
    const Rgb white = image.At(70, 70);
    EXPECT_TRUE(white[0] > 100 && white[0] == white[1] && white[1] == white[2]);
    // Lit as the untextured face: the texel scaled by the same light.
    const Image plain = RenderPreview(msHost_View(host.get()), 200, 200);
    const Rgb colour = MeshColour(0);
    EXPECT_NEAR(image.At(70, 70)[0] / 200.0, plain.At(70, 70)[0] / double(colour[0]), 0.02);
    // The perspective panel (bottom right) shows the picture too: its red at the centre's upper
    // left.
    EXPECT_NE(image.At(150, 150), plain.At(150, 150));
}

// Faces are lit by their normals: the same square facing the front view shows dark when its
// normals point away from the viewer, and as bright as its winding's side when they do not.
TEST(Preview, NormalsThatPointInwardShowDark)
{
    auto brightness = [](std::array<float, 3> normal)
    {
        HostModelPtr host = HostWithMaterial();
        std::vector<FixtureCorner> corners;
        for (const auto& [x, y] : {std::pair{-1.0f, -1.0f},
                                   {1.0f, -1.0f},
                                   {1.0f, 1.0f},
                                   {-1.0f, -1.0f},
                                   {1.0f, 1.0f},
                                   {-1.0f, 1.0f}})
            corners.push_back({{x, y, 0}, normal});
        AddMesh(host.get(), "square", corners);
        const Rgb centre = RenderPreview(msHost_View(host.get()), 200, 200).At(50, 50);
        return centre[0] + centre[1] + centre[2];
    };
    const int out = brightness({0, 0, 1}), in = brightness({0, 0, -1});
    const int none = brightness({0, 0, 0});
    EXPECT_GT(out, 2 * in);
    EXPECT_EQ(none, out) << "without normals the face is lit as its winding faces";
}

TEST(PanelLabel, LettersAreDrawnAtTheirScaleAndClippedAtTheEdges)
{
    Image image(12, 12, kPreviewBackground);
    // "T" at twice the size: a bar two pixels high across ten, then a stem two pixels wide.
    DrawLabel(image, 0, 0, "T", 2);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(image.At(x, 1), kPreviewLabel) << x;
    EXPECT_EQ(image.At(10, 1), kPreviewBackground);
    EXPECT_EQ(image.At(4, 2), kPreviewLabel);
    EXPECT_EQ(image.At(3, 2), kPreviewBackground);
    EXPECT_EQ(image.At(5, 11), kPreviewLabel);
    DrawLabel(image, -7, 9, "PERSPECTIVE", 3);
    EXPECT_EQ(image.At(0, 0), kPreviewLabel) << "what was drawn before stays";
}

TEST(Preview, UnwritablePathIsReported)
{
    const Image image(4, 4, kPreviewBackground);
    EXPECT_NE(WritePng(image, "/nonexistent-folder/x.png").find("cannot create"),
              std::string::npos);
}

TEST(Preview, FailedWriteLeavesALinkNamedAsThePictureInPlace)
{
    // Writing through the link to a full device fails after the file opened.
    const std::filesystem::path link = std::filesystem::path(testing::TempDir()) / "full.png";
    std::filesystem::remove(link);
    std::filesystem::create_symlink("/dev/full", link);
    const Image image(16, 16, kPreviewBackground);
    EXPECT_EQ(WritePng(image, link.string()), "cannot write the picture: No space left on device");
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(link)));
    std::filesystem::remove(link);
}

// The sanitizers' allocators end the process when memory runs out, where the standard one throws.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VORNICK_SANITIZED_ALLOCATOR
#endif
#elif defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VORNICK_SANITIZED_ALLOCATOR
#endif

#ifndef VORNICK_SANITIZED_ALLOCATOR
TEST(Preview, TooLittleMemoryForThePictureIsReported)
{
    HostModelPtr host = ImportFixture(fixture::SampleModel());
    const std::string path = CTempFolder("preview-memory") + "/big.png";
    OutputSettings settings;
    settings.width = settings.height = 16384;
    // In a child with an address space far smaller than the picture's buffers.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        const rlimit limit{1u << 30, 1u << 30};
        setrlimit(RLIMIT_AS, &limit);
        const Conversion done = WriteOutputs(host.get(), "", path, settings);
        const bool reported = done.status == kExitCannotWrite && done.problems.size() == 1 &&
                              done.problems[0].text.find("--size") != std::string::npos;
        _exit(reported ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}
#endif

} // namespace
