// Models converted with --texture, run as a user runs abcimport: the pictures embedded in glTF
// read back by the export library's importer and decoded by libpng, the pictures beside an OBJ
// and an .ms3d, the materials chosen by texture index, and textures that refuse the conversion.
#include "tests/fixtures/DtxFixture.h"
#include "tests/fixtures/PiecesSampleModel.h"
#include "tests/fixtures/PngFixture.h"
#include "tests/support/HostFixtures.h"
#include "tests/support/Ms3dFile.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestFiles.h"
#include "tools/abcimport/texture/TextureConversion.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace
{

namespace fs = std::filesystem;
using fixture::Bytes;

// Replaces a file that is there, which the test of --force on an .ms3d relies on. The folder must
// exist already, as nothing here creates it.
void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// libpng's own reading of a PNG, as RGBA; empty when it cannot read it.
Bytes DecodePng(const void* data, std::size_t size)
{
    png_image image{};
    // The version must be set in an otherwise zeroed structure before libpng accepts it.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return {};
    // Asking for RGBA makes libpng convert whatever the file holds, giving 255 for a missing
    // alpha, so results can be compared byte for byte with the fixtures' pixels.
    image.format = PNG_FORMAT_RGBA;
    Bytes rgba(PNG_IMAGE_SIZE(image));
    // The stride of 0 packs the rows tightly. A failure returns nothing at all, so a half-read
    // picture cannot match by chance.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
        return {};
    return rgba;
}

// The string keeps the file's bytes alive while libpng reads them from memory.
Bytes DecodePngFile(const std::string& path)
{
    const std::string bytes = tooltest::ReadFile(path);
    return DecodePng(bytes.data(), bytes.size());
}

// Two textures of their own pixels: a 32-bit DTX and a PNG.
struct FixtureTextures
{
    std::string folder, dtx, png;
    // The RGBA bytes each texture must come out as, in the form DecodePng returns.
    Bytes dtxPixels, pngPixels;
};

// Writes both files and records what their pixels should be. The tests pass dtx before png, so
// these become texture index 0 and a later index.
FixtureTextures WriteTextures(const std::string& folder)
{
    FixtureTextures textures{folder, folder + "/skin.dtx", folder + "/head.png", {}, {}};
    WriteBytes(textures.dtx, fixture::MakeDtx(fixture::kDtx32Bit, 8, 4));
    // The expected DTX pixels come from the tool's own ReadTexturePicture, so comparisons with
    // them show that the picture arrives unchanged, not that DTX decoding is right. The PNG's
    // pixels below are written out by hand.
    textures.dtxPixels = ReadTexturePicture(textures.dtx).rgba;
    // Four pixels: red, green, blue and one with an alpha of 128, which shows up a lost or forced
    // alpha as well as swapped channels or rows.
    textures.pngPixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 99, 199, 128};
    WriteBytes(textures.png, fixture::MakeRgbaPng(2, 2, textures.pngPixels));
    return textures;
}

// Writes the sample model with the pieces of texture index 1 moved to headTexture. The default of
// 1 changes nothing, while 2 leaves a gap, with indices 0 and 2 in use and 1 unused.
std::string WriteSample12(const std::string& folder, std::uint16_t headTexture = 1)
{
    fixture::pieces::Model model = fixture::pieces::PiecesSampleModel();
    for (fixture::pieces::Piece& piece : model.pieces)
        if (piece.textureIndex == 1)
            piece.textureIndex = headTexture;
    // It names no child model, so that every warning is the textures'.
    model.childModels.resize(1);
    // Cut to one entry like childModels, so that the two lists stay the same length.
    model.bindingBlocks.resize(1);
    const std::string path = folder + "/sample12.abc";
    WriteBytes(path, model.Build());
    return path;
}

// Each material's embedded picture, decoded, by the material's name.
std::map<std::string, Bytes> EmbeddedPictures(const std::string& path)
{
    // The importer owns the scene, so the pictures are decoded into the map before it goes out of
    // scope.
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, 0);
    EXPECT_NE(scene, nullptr) << importer.GetErrorString();
    std::map<std::string, Bytes> pictures;
    // EXPECT_NE does not stop the function, so the loop has to check for a null scene itself.
    for (unsigned m = 0; scene && m < scene->mNumMaterials; ++m)
    {
        const aiMaterial* material = scene->mMaterials[m];
        aiString file;
        // A material without a diffuse picture gets no entry, so the map's size tells how many
        // materials have one.
        if (material->GetTexture(aiTextureType_DIFFUSE, 0, &file) != aiReturn_SUCCESS)
            continue;
        // Null when the material's reference does not lead to a picture inside the file, for
        // instance when it names a file beside it.
        const aiTexture* texture = scene->GetEmbeddedTexture(file.C_Str());
        EXPECT_NE(texture, nullptr) << file.C_Str();
        if (!texture)
            continue;
        // A compressed picture: its whole file, mWidth bytes long.
        EXPECT_EQ(texture->mHeight, 0u);
        EXPECT_STREQ(texture->achFormatHint, "png");
        // A picture that libpng cannot read still gets an entry, but an empty one, which then
        // fails the comparison of pixels. Two materials of one name would share an entry and make
        // the map too small.
        pictures[material->GetName().C_Str()] = DecodePng(texture->pcData, texture->mWidth);
    }
    return pictures;
}

// The parameter tells whether --animated is passed.
class TexturedGlb : public testing::TestWithParam<bool>
{
};

TEST_P(TexturedGlb, EmbedsEachMaterialsPicture)
{
    const bool animated = GetParam();
    const std::string folder = CTempFolder(animated ? "textured-animated" : "textured-static");
    const FixtureTextures textures = WriteTextures(folder);
    const std::string output = folder + "/model.glb";
    // The order of the --texture options is the texture index: the DTX is index 0 and the PNG
    // index 1.
    std::vector<std::string> args = {WriteSample12(folder), "-o",        output,      "--texture",
                                     textures.dtx,          "--texture", textures.png};
    if (animated)
        args.push_back("--animated");
    const AbcImportRun run = RunAbcImport(args);
    ASSERT_EQ(run.status, 0) << run.errors;
    // Both textures are used and the sample names no child model, so there is nothing left to warn
    // about.
    EXPECT_EQ(run.errors, "");
    const std::map<std::string, Bytes> pictures = EmbeddedPictures(output);
    // Asserted before the lookups, because at() throws on a missing name.
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures.at("Texture"), textures.dtxPixels);
    EXPECT_EQ(pictures.at("Texture 2"), textures.pngPixels);
}

INSTANTIATE_TEST_SUITE_P(StaticAndAnimated, TexturedGlb, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info)
                         { return info.param ? "animated" : "static"; });

// The pieces use indices 0 and 2, and three textures are given. Index 2 is the second one in use,
// so choosing by rank would take the second texture, the single pixel of unused.png, in place of
// the PNG.
TEST(TexturedModel, PiecesChooseTheirTextureByIndexNotRank)
{
    const std::string folder = CTempFolder("textured-index");
    const FixtureTextures textures = WriteTextures(folder);
    const std::string unused = folder + "/unused.png";
    WriteBytes(unused, fixture::MakeRgbaPng(1, 1, {1, 2, 3, 255}));
    const std::string output = folder + "/model.glb";
    const AbcImportRun run =
        RunAbcImport({WriteSample12(folder, 2), "-o", output, "--texture", textures.dtx,
                      "--texture", unused, "--texture", textures.png});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::map<std::string, Bytes> pictures = EmbeddedPictures(output);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures.at("Texture"), textures.dtxPixels);
    // The material's name does count by rank: the piece has index 2 here and 1 in the test above,
    // and the second material is "Texture 2" in both.
    EXPECT_EQ(pictures.at("Texture 2"), textures.pngPixels);
    // One warning line, of the tool's kind, naming the texture left out.
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_NE(run.errors.find(": warning: --texture " + unused), std::string::npos) << run.errors;
}

// The model uses indices 0 and 1 but gets a single texture. The conversion still succeeds, with
// one warning that names index 1 and no picture on that material.
TEST(TexturedModel, IndexInUseWithoutTextureWarnsAndStaysPlain)
{
    const std::string folder = CTempFolder("textured-missing");
    const FixtureTextures textures = WriteTextures(folder);
    const std::string output = folder + "/model.glb";
    const AbcImportRun run =
        RunAbcImport({WriteSample12(folder), "-o", output, "--texture", textures.dtx});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::map<std::string, Bytes> pictures = EmbeddedPictures(output);
    EXPECT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures.count("Texture"), 1u);
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_NE(run.errors.find("warning: texture index 1"), std::string::npos) << run.errors;
}

TEST(TexturedModel, ObjNamesThePicturesWrittenBesideIt)
{
    const std::string folder = CTempFolder("textured-obj");
    const FixtureTextures textures = WriteTextures(folder);
    const std::string output = folder + "/model.obj";
    const std::vector<std::string> args = {
        WriteSample12(folder), "-o", output, "--texture", textures.dtx, "--texture", textures.png};
    const AbcImportRun run = RunAbcImport(args);
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string mtl = tooltest::ReadFile(folder + "/model.mtl");
    // The picture is named by its file name alone, without a folder, so the reference holds when
    // the files are moved together. The name is the output's stem, "_texture" and the index.
    EXPECT_NE(mtl.find("map_Kd model_texture0.png"), std::string::npos) << mtl;
    EXPECT_NE(mtl.find("map_Kd model_texture1.png"), std::string::npos) << mtl;
    EXPECT_EQ(DecodePngFile(folder + "/model_texture0.png"), textures.dtxPixels);
    EXPECT_EQ(DecodePngFile(folder + "/model_texture1.png"), textures.pngPixels);

    // The pictures are outputs like the model: a second run needs --force.
    fs::remove(output);
    // With the OBJ and its material file gone, the pictures are the only outputs left, so the
    // refusal can come from nothing else.
    fs::remove(folder + "/model.mtl");
    const AbcImportRun again = RunAbcImport(args);
    EXPECT_EQ(again.status, 3);
    EXPECT_NE(again.errors.find("model_texture0.png"), std::string::npos) << again.errors;
    // The clash is found before anything is written, so the removed model must not come back.
    EXPECT_FALSE(fs::exists(output));
}

TEST(TexturedModel, PictureThatCannotBeWrittenTakesTheObjWithIt)
{
    const std::string folder = CTempFolder("textured-obj-unwritable");
    const FixtureTextures textures = WriteTextures(folder);
    // A folder where the second picture goes: the write fails once the OBJ is written.
    fs::create_directory(folder + "/model_texture1.png");
    const std::string output = folder + "/model.obj";
    // --force keeps the run from being refused because the path is already taken, so it gets as
    // far as writing the picture, which a folder of that name prevents.
    const AbcImportRun run = RunAbcImport({WriteSample12(folder), "-o", output, "--force",
                                           "--texture", textures.dtx, "--texture", textures.png});
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.errors.find("model_texture1.png"), std::string::npos) << run.errors;
    // What was written before the failure must be gone again: the model, its material file and the
    // first picture.
    for (const char* written : {"model.obj", "model.mtl", "model_texture0.png"})
        EXPECT_FALSE(fs::exists(folder + "/" + written)) << written;
    // The cleanup must not take away what the run did not write.
    EXPECT_TRUE(fs::is_directory(folder + "/model_texture1.png"));
}

// The bytes are copied into the vector of unsigned bytes that ms3d::Read is given here.
ms3d::File ReadMs3d(const std::string& path)
{
    const std::string bytes = tooltest::ReadFile(path);
    return ms3d::Read(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

TEST(TexturedModel, Ms3dNamesThePicturesWrittenBesideIt)
{
    const std::string folder = CTempFolder("textured-ms3d");
    const FixtureTextures textures = WriteTextures(folder);
    const std::string output = folder + "/model.ms3d";
    std::vector<std::string> args = {
        WriteSample12(folder), "-o",         output,      "--joints",
        "--texture",           textures.dtx, "--texture", textures.png};
    const AbcImportRun run = RunAbcImport(args);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const ms3d::File file = ReadMs3d(output);
    ASSERT_EQ(file.materials.size(), 2u);
    EXPECT_EQ(file.materials[0].name, "Texture");
    // As in the OBJ, the texture is a bare file name built from the output's stem and the texture
    // index.
    EXPECT_EQ(file.materials[0].texture, "model_texture0.png");
    EXPECT_EQ(file.materials[1].name, "Texture 2");
    EXPECT_EQ(file.materials[1].texture, "model_texture1.png");
    EXPECT_EQ(DecodePngFile(folder + "/model_texture0.png"), textures.dtxPixels);
    EXPECT_EQ(DecodePngFile(folder + "/model_texture1.png"), textures.pngPixels);

    // A picture beside it is an output: refused without --force, written over with it.
    fs::remove(output);
    // The model and the first picture are removed, so the second picture alone must cause the
    // refusal and be named in it.
    fs::remove(folder + "/model_texture0.png");
    // A single pixel that differs from the real 2x2 picture, so the check after --force can tell a
    // rewritten file from one left as it was.
    WriteBytes(folder + "/model_texture1.png", fixture::MakeRgbaPng(1, 1, {1, 2, 3, 255}));
    const AbcImportRun refused = RunAbcImport(args);
    EXPECT_EQ(refused.status, 3);
    EXPECT_NE(refused.errors.find("model_texture1.png"), std::string::npos) << refused.errors;
    EXPECT_FALSE(fs::exists(output));
    args.push_back("--force");
    const AbcImportRun forced = RunAbcImport(args);
    ASSERT_EQ(forced.status, 0) << forced.errors;
    EXPECT_EQ(DecodePngFile(folder + "/model_texture1.png"), textures.pngPixels);
    EXPECT_EQ(ReadMs3d(output).materials[1].texture, "model_texture1.png");
}

// Only index 0 gets a texture. The second material must keep what a conversion without --texture
// gives it, so a plain run of the same input serves as the reference.
TEST(TexturedModel, Ms3dMaterialWithoutTextureKeepsTheImportsName)
{
    const std::string folder = CTempFolder("textured-ms3d-plain");
    const FixtureTextures textures = WriteTextures(folder);
    const std::string input = WriteSample12(folder);
    ASSERT_EQ(RunAbcImport({input, "-o", folder + "/plain.ms3d"}).status, 0);
    const AbcImportRun run =
        RunAbcImport({input, "-o", folder + "/model.ms3d", "--texture", textures.dtx});
    ASSERT_EQ(run.status, 0) << run.errors;
    const ms3d::File plain = ReadMs3d(folder + "/plain.ms3d");
    const ms3d::File textured = ReadMs3d(folder + "/model.ms3d");
    ASSERT_EQ(textured.materials.size(), 2u);
    EXPECT_EQ(textured.materials[0].texture, "model_texture0.png");
    // Without this, two empty names would compare equal on the next line and the test would show
    // nothing.
    EXPECT_FALSE(plain.materials[1].texture.empty());
    EXPECT_EQ(textured.materials[1].texture, plain.materials[1].texture);
    // No picture may appear for an index without a texture, nor beside the plain conversion, which
    // was given none.
    EXPECT_FALSE(fs::exists(folder + "/model_texture1.png"));
    EXPECT_FALSE(fs::exists(folder + "/plain_texture0.png"));
}

TEST(TexturedModel, Ms3dPictureThatCannotBeWrittenTakesTheFileWithIt)
{
    const std::string folder = CTempFolder("textured-ms3d-unwritable");
    const FixtureTextures textures = WriteTextures(folder);
    // The folder takes the second picture's name, so the first picture is expected to be written
    // and then removed again along with the model.
    fs::create_directory(folder + "/model_texture1.png");
    const AbcImportRun run =
        RunAbcImport({WriteSample12(folder), "-o", folder + "/model.ms3d", "--force", "--texture",
                      textures.dtx, "--texture", textures.png});
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.errors.find("model_texture1.png"), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(folder + "/model.ms3d"));
    EXPECT_FALSE(fs::exists(folder + "/model_texture0.png"));
}

TEST(TexturedModel, Ms3dRefusesAPictureNameLongerThanItsTextureField)
{
    const std::string folder = CTempFolder("textured-ms3d-long");
    const FixtureTextures textures = WriteTextures(folder);
    // "_texture0.png" makes the picture's name 128 bytes, one past what the file holds.
    const std::string stem(115, 'm');
    const AbcImportRun run = RunAbcImport(
        {WriteSample12(folder), "-o", folder + "/" + stem + ".ms3d", "--texture", textures.dtx});
    // Status 1 marks a refusal, unlike the 3 of a failed write, and neither the model nor its
    // picture may be left behind.
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_NE(run.errors.find(stem + "_texture0.png"), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(folder + "/" + stem + ".ms3d"));
    EXPECT_FALSE(fs::exists(folder + "/" + stem + "_texture0.png"));
}

// Converts the same input with and without textures and compares the two JSON files byte by byte,
// so any trace of --texture in that format fails.
TEST(TexturedModel, HostJsonStaysAsTheImportLeavesIt)
{
    const std::string folder = CTempFolder("textured-json");
    const FixtureTextures textures = WriteTextures(folder);
    const std::string input = WriteSample12(folder);
    ASSERT_EQ(RunAbcImport({input, "-o", folder + "/plain.json"}).status, 0);
    ASSERT_EQ(RunAbcImport({input, "-o", folder + "/textured.json", "--texture", textures.dtx,
                            "--texture", textures.png})
                  .status,
              0);
    EXPECT_EQ(tooltest::ReadFile(folder + "/textured.json"),
              tooltest::ReadFile(folder + "/plain.json"));
}

// The name serves as both the test's suffix and part of its folder's name, so it must be unique
// among the cases.
struct BadTexture
{
    const char* name;
    const char* file;
    Bytes bytes;
};

class RefusedTexture : public testing::TestWithParam<BadTexture>
{
};

// Five bytes short, so the file no longer holds all the data of its 8x8 texture.
Bytes CutDtx()
{
    Bytes dtx = fixture::MakeDtx(fixture::kDtxDxt1, 8, 8);
    dtx.resize(dtx.size() - 5);
    return dtx;
}

// The samples match the declared size of 4100x1, so the picture is complete and its width is what
// gets it refused.
Bytes OversizedPng()
{
    fixture::PngDescription png;
    png.width = 4100;
    png.height = 1;
    png.colour = fixture::kPngGrey;
    png.samples.assign(4100, 0);
    return png.Build();
}

// The bad texture comes second, after a good one. If textures were read and written one at a time,
// model_texture0.png would be there by the time the bad one is reached. The preview is asked for
// as well, to show that it too waits until the textures are read.
TEST_P(RefusedTexture, RefusesBeforeWritingAnything)
{
    const std::string folder = CTempFolder(std::string("textured-bad-") + GetParam().name);
    const FixtureTextures textures = WriteTextures(folder);
    const std::string bad = folder + "/" + GetParam().file;
    WriteBytes(bad, GetParam().bytes);
    const std::string output = folder + "/model.obj";
    const AbcImportRun run =
        RunAbcImport({WriteSample12(folder), "-o", output, "--preview", folder + "/model.png",
                      "--texture", textures.dtx, "--texture", bad});
    EXPECT_EQ(run.status, 1);
    // rfind with position 0 matches only at the start, so the message must open with the tool's
    // name and the bad file's path.
    EXPECT_EQ(run.errors.rfind("abcimport: " + bad + ": ", 0), 0u) << run.errors;
    for (const char* written : {"model.obj", "model.mtl", "model.png", "model_texture0.png"})
        EXPECT_FALSE(fs::exists(folder + "/" + written)) << written;
}

// The empty braces of the last case give a file of zero bytes, which must be refused like the
// damaged and the oversized one.
INSTANTIATE_TEST_SUITE_P(Textures, RefusedTexture,
                         testing::Values(BadTexture{"cut_dtx", "cut.dtx", CutDtx()},
                                         BadTexture{"oversized_png", "wide.png", OversizedPng()},
                                         BadTexture{"empty_png", "empty.png", {}}),
                         [](const testing::TestParamInfo<BadTexture>& info)
                         { return info.param.name; });

} // namespace
