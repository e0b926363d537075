// abcimport on PNG pictures, run as a program: each written texture read back by our reader, a
// texture taken to a picture and back like itself the same file, the texture written over the
// one it is like, refusals that write nothing, --info of a picture, and a batch of pictures.
#include "dtx/DtxDecoder.h"
#include "dtx/DtxReader.h"
#include "tests/fixtures/DtxFixture.h"
#include "tests/fixtures/PictureFixture.h"
#include "tests/fixtures/PngFixture.h"
#include "tests/support/HostFixtures.h"
#include "tests/support/RunProgram.h"
#include "tools/abcimport/texture/PictureTexture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace
{

using namespace fixture;

void Put(const fs::path& path, const Bytes& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A file that cannot be opened gives empty bytes and no error, so two missing files would compare
// equal. Check the run's status before comparing what it wrote.
Bytes Get(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes Header(const Bytes& file)
{
    // The clamp takes a shorter file whole instead of reading past its end.
    return Bytes(file.begin(), file.begin() + std::min<std::size_t>(file.size(), 164));
}

// A 32-bit texture as the game's own are: every header field set, bytes left after the command
// string's NUL, and mips that are the floor means of mip 0.
Bytes GameTexture(const RgbaPicture& picture)
{
    DtxDescription file;
    file.format = kDtx32Bit;
    file.width = static_cast<std::uint16_t>(picture.width);
    file.height = static_cast<std::uint16_t>(picture.height);
    // The picture must be large enough for four levels: 8x8 gives 8x8, 4x4, 2x2 and 1x1.
    file.mipCount = 4;
    // A header field lost on the way shows up in the tests below, which compare whole files or
    // headers, or look for these values: 0x188, group 3 and two used mips in the --info words, 73
    // in the batch.
    file.flags = 0x188;
    file.userFlags = 73;
    file.textureGroup = 3;
    file.mipsToUse = 2;
    file.detailScale = 5.0f;
    // The explicit length is needed because the text holds a NUL, where a plain C string would
    // end: 11 characters, the NUL, then 8 more bytes make 20. Readers of the command see only
    // "alpharef 96".
    file.command = std::string("alpharef 96\0YUY2\x8b\x01\xcd\xcd", 20);
    // A PNG carries a single image, so the round trip can match byte for byte only if the smaller
    // mips written by abcimport equal these.
    for (const RgbaPicture& level : FloorMeanChain(picture, file.mipCount))
        file.mips.push_back(BgraBytes(level));
    return file.Build();
}

// Works on its own copy of the picture. Alpha is the fourth byte of each RGBA texel, hence the
// start at 3 and the step of 4.
RgbaPicture WithAlpha(RgbaPicture picture, std::uint8_t alpha)
{
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4)
        picture.rgba[i] = alpha;
    return picture;
}

TEST(PictureConversion, WritesEachFormatThatOurReaderReadsBack)
{
    const fs::path folder = CTempFolder("picture-formats");
    const RgbaPicture picture = NoisePicture(16, 8);
    Put(folder / "skin.png", MakeRgbaPng(16, 8, picture.rgba));
    struct Case
    {
        std::vector<std::string> options;
        DtxFormat format;
    };
    // No option gives the 32-bit format. The others cover the value as a separate word, the value
    // after an equals sign, and capitals.
    for (const Case& c :
         {Case{{}, DtxFormat::Bgra32}, Case{{"--dtx-format", "dxt1"}, DtxFormat::Dxt1},
          Case{{"--dtx-format=DXT3"}, DtxFormat::Dxt3},
          Case{{"--dtx-format", "dxt5"}, DtxFormat::Dxt5}})
    {
        SCOPED_TRACE(int(c.format));
        // Each format gets its own file name, since a second write to the same name without
        // --force would be refused.
        const fs::path output = folder / ("skin" + std::to_string(int(c.format)) + ".dtx");
        std::vector<std::string> args = {(folder / "skin.png").string(), "-o", output.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const AbcImportRun run = RunAbcImport(args);
        ASSERT_EQ(run.status, 0) << run.errors;
        const DtxTexture texture = ReadDtx(Get(output), output.string());
        EXPECT_EQ(texture.header.format, c.format);
        EXPECT_EQ(texture.header.width, 16);
        EXPECT_EQ(texture.header.height, 8);
        // Four levels from 16x8 are 16x8, 8x4, 4x2 and 2x1, so the chain ends before 1x1.
        EXPECT_EQ(texture.header.mipCount, 4);
        // DXT compression loses detail, and noise suffers most, so only the 32-bit texture can be
        // held to the exact texels.
        if (c.format == DtxFormat::Bgra32)
        {
            EXPECT_EQ(DecodeMip0(texture).rgba, picture.rgba);
        }
    }
}

// The promise to the modder: a 32-bit texture to a picture and back, like itself, is the same
// file, its alpha left at 0 by the game included.
TEST(PictureConversion, ATextureToAPictureAndBackLikeItselfIsTheSameFile)
{
    const fs::path folder = CTempFolder("picture-round-trip");
    // With alpha 0 the colours are invisible but still stored. A conversion that cleared the
    // colour of transparent texels would look right and fail here.
    for (const auto& [name, picture] : {std::pair{"skin", NoisePicture(32, 16, 7)},
                                        std::pair{"unused", WithAlpha(NoisePicture(8, 8, 3), 0)}})
    {
        SCOPED_TRACE(name);
        const std::string dtx = (folder / (std::string(name) + ".dtx")).string();
        const std::string png = (folder / (std::string(name) + ".png")).string();
        const std::string back = (folder / (std::string(name) + "2.dtx")).string();
        Put(dtx, GameTexture(picture));
        ASSERT_EQ(RunAbcImport({dtx, "-o", png}).status, 0);
        const AbcImportRun run = RunAbcImport({png, "-o", back, "--like", dtx});
        ASSERT_EQ(run.status, 0) << run.errors;
        // Warnings would count as well: a faithful round trip has nothing to report.
        EXPECT_EQ(run.errors, "");
        // Compared inside EXPECT_TRUE so that a mismatch does not print the bytes of both files.
        EXPECT_TRUE(Get(back) == Get(dtx));
    }
}

TEST(PictureConversion, ARepaintedSkinIsWrittenOverItsTextureWithForce)
{
    const fs::path folder = CTempFolder("picture-repaint");
    const std::string dtx = (folder / "skin.dtx").string();
    const Bytes original = GameTexture(NoisePicture(8, 8, 5));
    Put(dtx, original);
    RgbaPicture repainted = NoisePicture(8, 8, 9);
    Put(folder / "skin.png", MakeRgbaPng(8, 8, repainted.rgba));
    // Output and --like name the same file, so its header has to be read before the new texture
    // replaces it.
    const std::vector<std::string> args = {(folder / "skin.png").string(), "-o", dtx, "--like",
                                           dtx};

    const AbcImportRun refused = RunAbcImport(args);
    // Status 3 is for an output that exists already, apart from 1 for a file that is refused and 2
    // for a wrong command line.
    EXPECT_EQ(refused.status, 3);
    EXPECT_EQ(refused.errors, "abcimport: " + dtx + ": exists already (--force overwrites it)\n");
    EXPECT_TRUE(Get(dtx) == original);

    std::vector<std::string> forced = args;
    forced.push_back("--force");
    const AbcImportRun run = RunAbcImport(forced);
    ASSERT_EQ(run.status, 0) << run.errors;
    const Bytes written = Get(dtx);
    // Only the header must survive; the texels after it are the repainted ones, which the next
    // check compares.
    EXPECT_EQ(Header(written), Header(original));
    EXPECT_EQ(DecodeMip0(ReadDtx(written, dtx)).rgba, repainted.rgba);
}

TEST(PictureConversion, ARefusalWritesNothing)
{
    const fs::path folder = CTempFolder("picture-refused");
    Put(folder / "odd.png", MakeRgbaPng(6, 4, Bytes(6 * 4 * 4, 9)));
    Put(folder / "text.png", Bytes{'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'});
    // This picture is expected to fail as Refusal::Picture, not Refusal::Size: it is turned down
    // when the picture is read, not by the rule for texture sizes that 6x4 breaks.
    PngDescription wide;
    wide.width = 5000;
    wide.height = 1;
    Put(folder / "wide.png", wide.Build());
    Put(folder / "skin.png", MakeRgbaPng(4, 4, Bytes(4 * 4 * 4, 200)));
    // The link gives skin.png a second name. As an output it is the input itself, which --force
    // must not allow. As an input its .dtx name makes it a texture, although its bytes are a PNG.
    fs::create_symlink(folder / "skin.png", folder / "link.dtx");
    const std::string skin = (folder / "skin.png").string();
    const std::string output = (folder / "out.dtx").string();
    using Refusal = PictureTexture::Refusal;
    struct Case
    {
        const char* name;
        std::vector<std::string> args;
        int status;
        // None skips the comparison with the direct call at the end of the loop. The case with a
        // bad --like has status 1 and still leaves it at None, because that call is given no
        // texture to be like.
        Refusal refusal = Refusal::None; // for a picture, the reader's words are the line's
    };
    for (const Case& c : {
             Case{"size", {(folder / "odd.png").string(), "-o", output}, 1, Refusal::Size},
             Case{"not a PNG", {(folder / "text.png").string(), "-o", output}, 1, Refusal::Picture},
             Case{"too large", {(folder / "wide.png").string(), "-o", output}, 1, Refusal::Picture},
             Case{"like no texture", {skin, "-o", output, "--like", skin}, 1},
             Case{"input is output", {skin, "-o", (folder / "link.dtx").string(), "--force"}, 2},
             Case{"format of a model",
                  {skin, "-o", (folder / "out.glb").string(), "--dtx-format", "dxt1"},
                  2},
             Case{"texture to a texture", {(folder / "link.dtx").string(), "-o", output}, 2},
         })
    {
        SCOPED_TRACE(c.name);
        const AbcImportRun run = RunAbcImport(c.args);
        EXPECT_EQ(run.status, c.status) << run.errors;
        // All cases share one folder, so a file left by one case would also fail the ones after
        // it.
        EXPECT_FALSE(fs::exists(output));
        EXPECT_FALSE(fs::exists(folder / "out.glb"));
        // Replacing the link by a new file would show here; writing through it would change
        // skin.png, which is compared after the loop.
        EXPECT_TRUE(fs::is_symlink(folder / "link.dtx"));
        if (c.refusal == Refusal::None)
            continue;
        // The same conversion is called in this process for its words, so the test pins the form
        // of the error line, program, file, then words, without repeating the wording.
        const PictureTexture refused = PictureToTexture(c.args[0], {}, false);
        EXPECT_EQ(refused.refusal, c.refusal);
        EXPECT_EQ(run.errors, "abcimport: " + c.args[0] + ": " + refused.words + "\n");
    }
    EXPECT_EQ(Get(folder / "skin.png"), MakeRgbaPng(4, 4, Bytes(4 * 4 * 4, 200)));
}

TEST(PictureConversion, InfoTellsTheTextureAPictureWouldBe)
{
    const fs::path folder = CTempFolder("picture-info");
    const std::string like = (folder / "skin.dtx").string();
    Put(like, GameTexture(NoisePicture(8, 8)));
    const std::string png = (folder / "small.png").string();
    Put(png, MakeRgbaPng(2, 2, SmoothPicture(2, 2, 100).rgba));
    // The header fields come from the like texture, but --dtx-format overrides its 32-bit format.
    // A 2x2 picture halves once, to 1x1, so it stores 2 mips and not 4, and all 2 * 2 = 4 texels
    // fall under the alpha warning.
    const AbcImportRun text = RunAbcImport({"--info", png, "--like", like, "--dtx-format", "dxt1"});
    EXPECT_EQ(text.status, 0) << text.errors;
    EXPECT_EQ(text.out, png +
                            "\nPicture: PNG 2x2\nTexture: DTX version -5\nSize: 2x2\n"
                            "Format: DXT1\nMips: 2 stored, 2 used\n"
                            "Flags: 0x188 SECTIONSFIXED PREFER4444 PREFER5551\n"
                            "Texture group: 3\nCommand: \"alpharef 96\"\nHeader: kept from " +
                            like + "\nwarning: the texture stores 2 mips, not the 4 of " + like +
                            ": its size allows no more\nwarning: 4 texels have an alpha from 1 "
                            "to 254, which DXT1 does not hold: each is written opaque from 128 "
                            "up, transparent below\nConvert: accepted\n");
    // The same picture without --like gets a new header and the 32-bit format, which holds any
    // alpha, so the warnings are gone.
    const AbcImportRun json = RunAbcImport({"--info", "--json", png});
    for (const char* part : {"\"picture\": {", "\"format\": \"32-bit\"", "\"header\": \"new\"",
                             "\"like\": null", "\"warnings\": []", "\"converts\": true"})
        EXPECT_NE(json.out.find(part), std::string::npos) << part << " in " << json.out;
    // --info only reports: no texture may appear beside the picture.
    EXPECT_FALSE(fs::exists(folder / "small.dtx"));
}

TEST(PictureConversion, ABatchWritesEveryPictureOfTheFoldersAlike)
{
    const fs::path folder = CTempFolder("picture-batch");
    const fs::path input = folder / "skins";
    // The folder mixes a picture at the top, one in a subfolder with its extension in capitals, a
    // texture that a batch to dtx passes over without a word, and a file that is no PNG.
    Put(input / "body.png", MakeRgbaPng(8, 8, SmoothPicture(8, 8).rgba));
    Put(input / "heads" / "HEAD.PNG", MakeRgbaPng(16, 16, SmoothPicture(16, 16).rgba));
    Put(input / "old.dtx", MakeDtx(kDtxDxt1, 8, 8));
    Put(input / "broken.png", Bytes{1, 2, 3});
    const std::string like = (folder / "like.dtx").string();
    const Bytes original = GameTexture(NoisePicture(8, 8));
    Put(like, original);
    const fs::path out = folder / "out";
    // With -q the progress lines are left out, so standard error can be compared whole with the
    // one refusal.
    const AbcImportRun run = RunAbcImport({input.string(), "-d", out.string(), "-f", "dtx",
                                           "--like", like, "--dtx-format", "dxt5", "-q"});
    // One broken picture makes the status 1, but the others are still converted.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "abcimport: " + (input / "broken.png").string() +
                              ": Not a PNG picture: " + (input / "broken.png").string() + "\n");
    std::vector<std::string> written;
    for (const auto& entry : fs::recursive_directory_iterator(out))
    {
        if (entry.is_regular_file())
            written.push_back(entry.path().lexically_relative(out).string());
    }
    // The order of a directory iterator is unspecified, so the names are sorted before the
    // comparison.
    std::sort(written.begin(), written.end());
    // The subfolder and the case of the stem are kept and only the extension changes. The exact
    // list also shows that nothing was written for old.dtx or broken.png.
    EXPECT_EQ(written, (std::vector<std::string>{"body.dtx", "heads/HEAD.dtx"}));
    for (const std::string& name : written)
    {
        SCOPED_TRACE(name);
        const DtxTexture texture = ReadDtx(Get(out / name), name);
        // The format comes from --dtx-format, the command and the user flags from the like
        // texture, and that holds for each picture of the batch.
        EXPECT_EQ(texture.header.format, DtxFormat::Dxt5);
        EXPECT_EQ(texture.header.command, "alpharef 96");
        EXPECT_EQ(texture.header.userFlags, 73u);
    }
}

} // namespace
