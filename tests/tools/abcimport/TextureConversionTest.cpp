// abcimport on DTX textures, run as a program: each format to a PNG read back by libpng, the
// unused alpha made opaque, refusals, --info, and batches of textures beside models.
#include "dtx/DtxDecoder.h"
#include "dtx/DtxReader.h"
#include "tests/fixtures/DtxFixture.h"
#include "tests/fixtures/SampleModel.h"
#include "tests/support/HostFixtures.h"
#include "tests/support/RunProgram.h"

#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{

using namespace fixture;

// Creates the folders on the way, which lets the batch test lay out a nested tree by writing its
// files. The temporary stream is closed before the function returns, so a following run reads a
// complete file.
void Put(const fs::path& path, const Bytes& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The picture as libpng reads it back, as RGBA whatever it holds; empty when it cannot.
RgbaPicture ReadPng(const fs::path& path)
{
    png_image image{};
    // libpng's simplified API wants the structure zeroed and the version set before the first
    // call, and reports failure otherwise.
    image.version = PNG_IMAGE_VERSION;
    RgbaPicture picture;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return picture;
    // At this point format still describes the file itself. The check has to come before the next
    // line, which sets a format that has the alpha flag whatever the file holds.
    EXPECT_TRUE(image.format & PNG_FORMAT_FLAG_ALPHA) << "the PNG has no alpha channel";
    image.format = PNG_FORMAT_RGBA;
    // The size follows from the format, width and height, so the format must be set first: 16x8 in
    // RGBA takes 16 * 8 * 4 = 512 bytes.
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, the layout the comparisons expect. On failure
    // the buffer already sized is dropped, so the caller sees an empty picture and not one of
    // zeros.
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr))
        return {};
    picture.width = image.width;
    picture.height = image.height;
    return picture;
}

// The expected pixels come from DecodeMip0, run in the test on the same bytes. This shows that the
// program writes that decode unchanged; it does not check the decoder against outside values.
TEST(TextureConversion, WritesMip0OfEachFormatAsThePngOfItsDecode)
{
    const fs::path folder = CTempFolder("texture-formats");
    for (const std::uint8_t format : {kDtx32Bit, kDtxDxt1, kDtxDxt3, kDtxDxt5})
    {
        // The format is a std::uint8_t, which would print as a character; as an int the trace
        // shows its number.
        SCOPED_TRACE(int{format});
        const Bytes bytes = MakeDtx(format, 16, 8);
        const fs::path input = folder / ("t" + std::to_string(format) + ".dtx");
        const fs::path output = folder / ("t" + std::to_string(format) + ".png");
        Put(input, bytes);
        const AbcImportRun run = RunAbcImport({input.string(), "-o", output.string()});
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_TRUE(Contains(run.out, "converted the 16x8 ")) << run.out;
        const RgbaPicture decoded = DecodeMip0(ReadDtx(bytes, input.string()));
        const RgbaPicture written = ReadPng(output);
        EXPECT_EQ(written.width, 16u);
        EXPECT_EQ(written.height, 8u);
        EXPECT_TRUE(written.rgba == decoded.rgba);
    }
}

TEST(TextureConversion, AnAlphaOfZeroEverywhereIsWrittenOpaque)
{
    const fs::path folder = CTempFolder("texture-alpha");
    // Pixels are stored blue first: 10, 20, 30, 0 must come back as 30, 20, 10, 255. Both alphas
    // are 0, which is what makes the alpha count as unused.
    Put(folder / "unused.dtx", OneMipDtx(kDtx32Bit, 2, 1, {10, 20, 30, 0, 40, 50, 60, 0}).Build());
    ASSERT_EQ(
        RunAbcImport({(folder / "unused.dtx").string(), "-o", (folder / "unused.png").string()})
            .status,
        0);
    EXPECT_EQ(ReadPng(folder / "unused.png").rgba,
              (std::vector<std::uint8_t>{30, 20, 10, 255, 60, 50, 40, 255}));
}

TEST(TextureConversion, ARefusedTextureIsOneLineAndNoPicture)
{
    const fs::path folder = CTempFolder("texture-refused");
    Bytes cut = MakeDtx(kDtxDxt1, 8, 8);
    // A single missing byte is enough for the file to be refused as damaged.
    cut.pop_back();
    DtxDescription old;
    old.version = 1;
    struct Case
    {
        const char* name;
        Bytes bytes;
        std::string words;
    };
    for (const Case& c : {Case{"cut.dtx", cut, "Damaged texture: "},
                          Case{"old.dtx", old.Build(), "DTX version 1 is not supported: "}})
    {
        const fs::path input = folder / c.name;
        Put(input, c.bytes);
        const AbcImportRun run = RunAbcImport({input.string(), "-o", (folder / "x.png").string()});
        EXPECT_EQ(run.status, 1);
        // The path is expected twice, once in the tool's prefix and once at the start of the
        // reason's own detail, as in "abcimport: P: Damaged texture: P".
        EXPECT_TRUE(run.errors.starts_with("abcimport: " + input.string() + ": " + c.words +
                                           input.string()))
            << run.errors;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1);
        // Both cases aim at the same x.png, so neither may leave it behind.
        EXPECT_FALSE(fs::exists(folder / "x.png"));
    }
}

TEST(TextureConversion, InfoTellsTheHeaderOfATexture)
{
    const fs::path folder = CTempFolder("texture-info");
    // The size of 8x8, version -5 and the 4 stored mips in the expected text are the description's
    // defaults; the fields set here are the ones that differ.
    DtxDescription file;
    file.format = kDtxDxt5;
    // Two bits, 0x80 and 0x08, which the text must list as two flag names after the number.
    file.flags = 0x88;
    file.textureGroup = 3;
    file.mipsToUse = 1;
    file.command = "alpharef 96";
    Put(folder / "menu.dtx", file.Build());
    const std::string path = (folder / "menu.dtx").string();
    const AbcImportRun text = RunAbcImport({"--info", path});
    EXPECT_EQ(text.status, 0) << text.errors;
    // The text is compared whole, so the order and wording of its lines are fixed here. The JSON
    // below is searched for parts and may change its order or gain fields.
    EXPECT_EQ(text.out, path +
                            "\nTexture: DTX version -5\nSize: 8x8\nFormat: DXT5\nMips: 4 stored, 1 "
                            "used\nFlags: 0x88 SECTIONSFIXED PREFER4444\nTexture group: 3\n"
                            "Command: \"alpharef 96\"\nConvert: accepted\n");
    const AbcImportRun json = RunAbcImport({"--info", "--json", path});
    for (const char* part : {"\"size\": \"8x8\"", "\"format\": \"DXT5\"", "\"mipsStored\": 4",
                             "\"mipsUsed\": 1", "\"PREFER4444\"", "\"textureGroup\": 3",
                             "\"command\": \"alpharef 96\"", "\"converts\": true"})
        EXPECT_TRUE(Contains(json.out, part)) << part << " in " << json.out;

    Bytes cut = file.Build();
    cut.resize(30);
    Put(folder / "cut.dtx", cut);
    const AbcImportRun refused = RunAbcImport({"--info", (folder / "cut.dtx").string()});
    EXPECT_EQ(refused.status, 1);
    // With --info the refusal is part of the report on standard output, while the status still
    // becomes 1.
    EXPECT_TRUE(Contains(refused.out, "Convert: refused: Damaged texture: ")) << refused.out;
}

TEST(TextureConversion, ABatchConvertsTexturesBesideModelsKeepingTheirFolders)
{
    const fs::path folder = CTempFolder("texture-batch");
    const fs::path input = folder / "in";
    Put(input / "figure.abc", SampleModel().Build());
    // The upper-case extension must be recognised as well, and the output still ends in .png.
    Put(input / "skins" / "face.DTX", MakeDtx(kDtx32Bit, 4, 4));
    Put(input / "skins" / "deep" / "arm.dtx", MakeDtx(kDtxDxt1, 8, 8));
    Bytes cut = MakeDtx(kDtxDxt3, 8, 8);
    cut.resize(100);
    Put(input / "broken.dtx", cut);
    const fs::path output = folder / "out";
    const AbcImportRun run = RunAbcImport({input.string(), "-d", output.string(), "-j", "3"});
    // One refused file sets the status of the whole batch but does not stop the others: the model
    // and two of the three textures are still written.
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_TRUE(Contains(run.out, "imported 1 of 1 files and converted 2 of 3 textures into " +
                                      output.string() + "; 1 refused"))
        << run.out;
    EXPECT_TRUE(Contains(run.errors,
                         "abcimport: " + (input / "broken.dtx").string() + ": Damaged texture: "))
        << run.errors;
    for (const char* name : {"figure.glb", "skins/face.png", "skins/deep/arm.png"})
        EXPECT_TRUE(fs::exists(output / name)) << name;
    EXPECT_FALSE(fs::exists(output / "broken.png"));
    // The arm is 8 wide and the face 4, so this also tells that the two pictures were not swapped.
    EXPECT_EQ(ReadPng(output / "skins" / "deep" / "arm.png").width, 8u);

    // The outputs are there now: a second run needs --force.
    EXPECT_EQ(RunAbcImport({(input / "skins").string(), "-d", (output / "skins").string()}).status,
              3);
    const AbcImportRun texturesOnly =
        RunAbcImport({(input / "skins").string(), "-d", (output / "skins").string(), "--force"});
    EXPECT_EQ(texturesOnly.status, 0) << texturesOnly.errors;
    EXPECT_TRUE(Contains(texturesOnly.out, "converted 2 of 2 textures into ")) << texturesOnly.out;
    // This input holds no models, so the summary must leave out its part about them.
    EXPECT_FALSE(Contains(texturesOnly.out, "imported")) << texturesOnly.out;
}

} // namespace
