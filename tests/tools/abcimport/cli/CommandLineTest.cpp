// abcimport's arguments: the forms each option takes, and combinations that make no sense.
#include "tools/abcimport/cli/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// One call of the parser: the arguments, the exact problem text expected and, for sound arguments,
// a look at the options that came out. A case with a problem does not get its check run, so a
// check there would prove nothing.
struct ParseCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as googletest demands.
    const char* name;
    // The arguments alone, without the program's name in front.
    std::vector<std::string> args;
    std::string problem; // empty when the arguments are sound
    // The default does nothing, so a case such as InfoAlone can leave it out and still be called;
    // an empty std::function would throw std::bad_function_call instead.
    std::function<void(const CommandLine&)> check = [](const CommandLine&) {};
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. Without it, a failing case would be shown as a dump of the object's bytes instead of
// by its name.
void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.name;
}

class ParseTest : public testing::TestWithParam<ParseCase>
{
};

// The parser returns its problem as text and fills the line it is given; an empty text means the
// arguments were accepted. The whole message is compared, so a change of wording in the parser
// needs the same change in the table.
TEST_P(ParseTest, GivesTheOptionsOrTheProblem)
{
    CommandLine line;
    EXPECT_EQ(ParseCommandLine(GetParam().args, line), GetParam().problem);
    // Options are looked at only where the case expects no problem; the checks that read
    // format->name rely on a format having been chosen.
    if (GetParam().problem.empty())
        GetParam().check(line);
}

// A case is a name, the arguments, the problem and an optional check. Cases often come in pairs
// that mark the border of a rule: "--animatd" is close enough to a real option to earn a
// suggestion, while "--fast" gets none. For "--textur=s.dtx" the message names the option without
// its value. Paths are compared by the file they lead to and not by their spelling, so "./a.png"
// counts as the input "a.png". Pictures written beside an .obj count as outputs as well: with two
// textures, naming out/a_texture1.png as a source is refused, since the second picture would be
// written there.
const ParseCase kCases[] = {
    {"MistypedLongOption",
     {"--animatd", "a.abc", "-o", "a.glb"},
     "unknown option --animatd (did you mean --animated?)"},
    {"MistypedLongOptionWithAValue",
     {"a.abc", "--textur=s.dtx", "-o", "a.glb"},
     "unknown option --textur (did you mean --texture?)"},
    {"FormatThatDisagreesWithTheOutput",
     {"a.abc", "-f", "gltf", "-o", "a.glb"},
     "-o a.glb names the format glb, but -f gives gltf; give one format (or leave out -f)"},
    {"FormatOfAnOutputWithoutOne",
     {"a.abc", "-f", "obj", "-o", "a.model"},
     "",
     [](const CommandLine& l) { EXPECT_EQ(l.format->name, "obj"); }},
    {"TexturesInOrder",
     {"a.abc", "-o", "a.glb", "--texture", "skin.DTX", "--texture=head.png"},
     "",
     [](const CommandLine& l) {
         // Both spellings, "--texture X" and "--texture=X", add to one list in the order of the
         // command line. The extension is accepted in capitals, and the name is kept as it was
         // typed.
         EXPECT_EQ(l.textures, (std::vector<std::string>{"skin.DTX", "head.png"}));
     }},
    {"FoldersAndListInOrder",
     {"Models", "-d", "out", "--textures-from", "Skins", "--textures-from=More", "--skins",
      "skins.txt", "--child-models-from", "Anims", "--skip-existing"},
     "",
     [](const CommandLine& l)
     {
         // A repeated --textures-from adds a folder instead of replacing the one before. The
         // folders for child models are kept in a list of their own, so "Anims" must not turn up
         // among the texture folders. The child folder is accepted here without --animated; what
         // the table refuses is its use together with --no-child-models.
         EXPECT_EQ(l.textureFolders, (std::vector<std::string>{"Skins", "More"}));
         EXPECT_EQ(l.childModelFolders, std::vector<std::string>{"Anims"});
         // The list of skins is a single file name, unlike the folders around it, and it may be
         // combined with them.
         EXPECT_EQ(l.skinList, "skins.txt");
         EXPECT_TRUE(l.skipExisting);
     }},
    {"SkipExistingWithForce",
     {"a.abc", "-o", "a.glb", "--skip-existing", "--force"},
     "--skip-existing keeps the outputs that exist and --force overwrites them: give one of them"},
    {"NoTexturesWithTexturesFrom",
     {"Models", "-d", "out", "--no-textures", "--textures-from", "Skins"},
     "--no-textures leaves the model untextured: leave out --texture, --textures-from and "
     "--skins"},
    {"SkinsWithPlugIn",
     {"a.abc", "-o", "a.glb", "--skins", "s.txt", "--plugin", "V.so"},
     "--textures-from and --skins need the file loaded in process; leave out --plugin"},
    {"ChildFoldersWithoutChildren",
     {"a.abc", "-o", "a.glb", "--animated", "--no-child-models", "--child-models-from", "A"},
     "--no-child-models looks for no child model: leave out --child-models-from"},
    {"TextureOfAnotherKind",
     {"a.abc", "-o", "a.glb", "--texture", "skin.tga"},
     "--texture takes a .dtx or .png picture, not skin.tga"},
    {"TextureWithPlugIn",
     {"a.abc", "-o", "a.glb", "--texture", "s.dtx", "--plugin", "V.so"},
     "--texture needs the file loaded in process; leave out --plugin"},
    {"TextureWithBatch",
     {"a.abc", "b.abc", "-d", "out", "--texture", "s.dtx"},
     "--texture gives the pictures of one model; it does not go with -d"},
    {"TextureWithInfo",
     {"--info", "a.abc", "--texture", "s.dtx"},
     "--info writes no file: leave out --texture"},
    {"TextureOfATexture",
     {"a.dtx", "-o", "a.png", "--texture", "s.dtx"},
     "a texture converts to a PNG picture only: leave out the options of models"},
    {"TextureWrittenOverBesideTheObj",
     {"a.abc", "-o", "out/a.obj", "--texture", "s.dtx", "--texture", "out/a_texture1.png"},
     "out/a_texture1.png is the input; write the output to another file"},
    {"TextureWrittenOverBesideTheMs3d",
     {"a.abc", "-o", "out/a.ms3d", "--texture", "out/a_texture0.png"},
     "out/a_texture0.png is the input; write the output to another file"},
    {"FormatFromTheExtension",
     {"a.abc", "-o", "out/A.GLB"},
     "",
     [](const CommandLine& l)
     {
         // The value of -o must be used up by its option and not be counted as a second input.
         EXPECT_EQ(l.inputs, std::vector<std::string>{"a.abc"});
         // The extension is matched without regard to case, but the name of the format found is
         // the lower-case one: ".GLB" gives "glb".
         EXPECT_EQ(l.format->name, "glb");
     }},
    {"FormatOptionBeatsTheExtension",
     {"a.abc", "-o", "out.model", "--format=obj"},
     "",
     [](const CommandLine& l) { EXPECT_EQ(l.format->name, "obj"); }},
    {"JoinedShortValues",
     {"-j8", "-dout", "-fgltf", "a.abc", "b.abc"},
     "",
     [](const CommandLine& l)
     {
         // A short option may have its value joined to it, so "-j8" reads as -j with 8 and "-dout"
         // as -d with "out". The number of workers may run from 1 to 256, as the message for "-j
         // 0" says.
         EXPECT_EQ(l.jobs, 8u);
         EXPECT_EQ(l.outputFolder, "out");
         EXPECT_EQ(l.format->name, "gltf");
         // Two inputs are sound here because -d names a folder; with -o the same two would be
         // refused.
         EXPECT_EQ(l.inputs.size(), 2u);
     }},
    {"BatchDefaultsToGlb",
     {"models", "-d", "out"},
     "",
     [](const CommandLine& l) { EXPECT_EQ(l.format->name, "glb"); }},
    {"PreviewAloneIsAnOutput",
     {"a.abc", "--preview", "a.png", "--size", "640x480"},
     "",
     [](const CommandLine& l)
     {
         // The size is split at the "x" into width and height. Each must lie from 16 to 16384,
         // which is why "800x2" is refused although its width is good.
         EXPECT_EQ(l.width, 640);
         EXPECT_EQ(l.height, 480);
         // A preview alone writes no model, so there is no format and the pointer stays null. Code
         // that uses the format has to test for this case first; it is also null when a texture
         // becomes a picture or a picture becomes a texture.
         EXPECT_EQ(l.format, nullptr);
     }},
    {"InputsAfterDoubleDash",
     {"-o", "x.json", "--", "-odd.abc"},
     "",
     [](const CommandLine& l) { EXPECT_EQ(l.inputs, std::vector<std::string>{"-odd.abc"}); }},
    {"QuietAndForce",
     {"-q", "--force", "a.abc", "-o", "x.obj"},
     "",
     [](const CommandLine& l)
     {
         // -q brings the verbosity down to 0. It stands before the input here, which shows that
         // options and inputs may be mixed in any order until a "--".
         EXPECT_EQ(l.verbosity, 0);
         EXPECT_TRUE(l.force);
     }},
    {"InfoAlone", {"--info", "--json", "a.abc"}, ""},
    {"HelpNeedsNothingElse", {"--help"}, ""},
    {"UnknownOption", {"--fast", "a.abc"}, "unknown option --fast"},
    {"MissingValue", {"a.abc", "-o"}, "-o needs a value"},
    {"UnknownExtension",
     {"a.abc", "-o", "a.xyz"},
     "cannot tell the format of a.xyz from its extension (the formats: glb, gltf, obj, json, ms3d, "
     "dae, fbx, ply, stl, x3d, abc, lta)"},
    {"UnknownFormat",
     {"a.abc", "-o", "a.glb", "-f", "blend"},
     "unknown format \"blend\" (the formats: glb, gltf, obj, json, ms3d, dae, fbx, ply, stl, x3d, "
     "abc, lta)"},
    {"NoOutput", {"a.abc"}, "no output given (-o OUTPUT, -d OUTDIR or --preview PICTURE.png)"},
    {"OneOutputForTwoInputs",
     {"a.abc", "b.abc", "-o", "x.glb"},
     "-o names one output, but 2 inputs were given (write them into a folder with -d OUTDIR)"},
    {"BothOutputForms",
     {"a.abc", "-o", "x.glb", "-d", "out"},
     "give -o OUTPUT for one input or -d OUTDIR for several, not both"},
    {"FolderOutputWithoutInputs", {"-d", "out"}, "-d needs the files or folders to convert"},
    {"PreviewInABatch",
     {"a.abc", "-d", "out", "--preview", "p.png"},
     "--preview draws one model; it does not go with -d"},
    {"InfoWritesNothing",
     {"--info", "a.abc", "-o", "x.glb"},
     "--info writes no file: leave out -o, -d and --preview"},
    {"JsonWithoutInfo", {"--json", "a.abc", "-o", "x.glb"}, "--json goes with --info"},
    {"BadSize",
     {"a.abc", "--preview", "p.png", "--size", "800x2"},
     "--size wants WIDTHxHEIGHT, each from 16 to 16384, not \"800x2\""},
    {"BadJobs",
     {"a.abc", "-d", "out", "-j", "0"},
     "-j wants a number of workers from 1 to 256, not \"0\""},
    {"PreviewOverTheOutput",
     {"a.abc", "-o", "out/a.json", "--preview", "out/./a.json"},
     "--preview writes a PNG picture: name it with .png, not out/./a.json"},
    {"PreviewNotAPng",
     {"a.abc", "-o", "a.gltf", "--preview", "p.jpg"},
     "--preview writes a PNG picture: name it with .png, not p.jpg"},
    {"PreviewInCapitals", {"a.abc", "--preview", "P.PNG"}, ""},
    {"SizeWithoutPreview",
     {"a.abc", "-o", "a.glb", "--size", "640x480"},
     "--size goes with --preview PICTURE.png"},
    {"PlugInWithInfo",
     {"--plugin", "x.so", "--info", "a.abc"},
     "--info needs the file loaded in process; leave out --plugin"},
    {"PlugInWithAnimated",
     {"--plugin", "x.so", "a.abc", "-o", "a.glb", "--animated"},
     "--animated needs the file loaded in process; leave out --plugin"},
    {"EveryNamedAnimation",
     {"a.abc", "-o", "a.glb", "--animation", "walk", "--animation=run"},
     "",
     [](const CommandLine& l)
     {
         // Naming an animation is enough to ask for the animated export: --animated is not among
         // the arguments, yet the flag is set.
         EXPECT_TRUE(l.animated);
         // The names keep the order of the command line. "walk" before "run" is not alphabetical,
         // so a sorted list would fail here.
         EXPECT_EQ(l.animations, (std::vector<std::string>{"walk", "run"}));
     }},
    {"JointsChooseTheTimelineForAnyFormat",
     {"a.abc", "-o", "a.ms3d", "--joints", "--animation", "run", "--animation", "walk"},
     "",
     [](const CommandLine& l)
     {
         // With --joints the names choose what goes on the timeline, so here --animation does not
         // switch on the animated export as it does without --joints. That is what lets the choice
         // work for ms3d too. Giving --animated as well sets both flags, as the next case shows.
         EXPECT_TRUE(l.joints);
         EXPECT_FALSE(l.animated);
         EXPECT_EQ(l.format->name, "ms3d");
         // The reverse order of the case EveryNamedAnimation; the two together rule out any fixed
         // order of the names.
         EXPECT_EQ(l.animations, (std::vector<std::string>{"run", "walk"}));
     }},
    {"JointsWithTheAnimatedExport",
     {"a.abc", "-o", "a.glb", "--joints", "--animated", "--animation", "run"},
     "",
     [](const CommandLine& l) { EXPECT_TRUE(l.joints && l.animated); }},
    {"JointsWithPlugIn",
     {"--plugin", "x.so", "a.abc", "-o", "a.json", "--joints"},
     "",
     [](const CommandLine& l) { EXPECT_TRUE(l.joints && !l.animated); }},
    {"JointsWithPlugInAndAnimationNames",
     {"--plugin", "x.so", "a.abc", "-o", "a.json", "--joints", "--animation", "run"},
     "--animation does not go with --plugin: the module puts every animation on the timeline"},
    {"JointsWithInfo",
     {"--info", "--joints", "a.abc"},
     "--info tells what the file holds; leave out --joints"},
    {"OutputOverTheInput",
     {"model.json", "-o", "model.json", "--force"},
     "model.json is the input; write the output to another file"},
    {"PreviewOverTheInput",
     {"a.png", "--preview", "./a.png"},
     "./a.png is the input; write the output to another file"},
    {"FlagWithAValue", {"--force=yes", "a.abc", "-o", "x.glb"}, "--force takes no value"},
    {"LevelOfDetail",
     {"a.abc", "-o", "a.obj", "--lod=1"},
     "",
     [](const CommandLine& l) { EXPECT_EQ(l.lod, 1u); }},
    {"LevelOfDetailByDefault",
     {"a.abc", "-o", "a.obj"},
     "",
     [](const CommandLine& l) { EXPECT_EQ(l.lod, 0u); }},
    {"BadLevelOfDetail",
     {"a.abc", "-o", "a.obj", "--lod", "-1"},
     "--lod wants a level of detail from 0 (the most detailed) to 65535, not \"-1\""},
    {"LevelOfDetailWithInfo",
     {"--info", "--lod", "1", "a.abc"},
     "--info tells of every level of detail; leave out --lod"},
    {"PlugInWithLevelOfDetail",
     {"--plugin", "x.so", "a.abc", "-o", "a.glb", "--lod", "0"},
     "--lod needs the file loaded in process; leave out --plugin"},
    {"PlugInWithoutChildModels",
     {"--plugin", "x.so", "a.abc", "-o", "a.glb", "--no-child-models"},
     "--no-child-models needs the file loaded in process; leave out --plugin"},
    {"WithoutChildModels",
     {"a.abc", "-o", "a.glb", "--no-child-models"},
     "",
     [](const CommandLine& l) { EXPECT_FALSE(l.childModels); }},
    {"TextureToAPicture",
     {"skin.DTX", "-o", "skin.PNG"},
     "",
     [](const CommandLine& l) { EXPECT_EQ(l.format, nullptr); }},
    {"TextureToAModel",
     {"skin.dtx", "-o", "skin.glb"},
     "a texture converts to a PNG picture: give -o PICTURE.png"},
    {"TextureWithAPreview",
     {"skin.dtx", "-o", "skin.png", "--preview", "p.png"},
     "a texture converts to a PNG picture only: leave out the options of models"},
    {"TextureOverItself",
     {"skin.dtx", "-o", "./skin.dtx"},
     "a texture converts to a PNG picture: give -o PICTURE.png"},
    {"TextureInfo", {"--info", "--json", "skin.dtx"}, ""},
    {"PictureToATexture",
     {"skin.PNG", "-o", "skin.dtx", "--like", "skin.dtx", "--dtx-format=DXT5"},
     "",
     [](const CommandLine& l)
     {
         // An output ending in .dtx turns the run into one that converts pictures. The format
         // stays null because dtx is not one of the model formats that the messages list.
         EXPECT_TRUE(l.pictures);
         EXPECT_EQ(l.format, nullptr);
         // The texture given to --like may be the very file that is written: both are skin.dtx
         // here, and no problem comes back. The rule against writing over an input does not cover
         // it.
         EXPECT_EQ(l.like, "skin.dtx");
         // The name of the pixel format is read in any case, as "DXT5" shows, although the message
         // for a bad one lists the names in lower case.
         EXPECT_EQ(l.dtxFormat, DtxFormat::Dxt5);
     }},
    {"PicturesIntoAFolder",
     {"skins", "-d", "out", "-f", "DTX", "--dtx-format", "32-bit"},
     "",
     [](const CommandLine& l)
     {
         // The input is a folder whose name says nothing of its contents, so it is "-f DTX" alone
         // that makes this a run over pictures. Without it a batch defaults to glb, and
         // --dtx-format would be refused just as --like is for "models".
         EXPECT_TRUE(l.pictures);
         EXPECT_EQ(l.dtxFormat, DtxFormat::Bgra32);
     }},
    {"PictureInfoLike", {"--info", "skin.png", "--like", "skin.dtx"}, ""},
    {"UnknownDtxFormat",
     {"skin.png", "-o", "skin.dtx", "--dtx-format", "dxt2"},
     "--dtx-format wants 32-bit, dxt1, dxt3 or dxt5, not \"dxt2\""},
    {"DtxFormatForAnotherOutput",
     {"skin.png", "-f", "dtx", "-o", "skin.glb"},
     "a picture converts to a DTX texture: give -o TEXTURE.dtx"},
    {"PictureWithTheOptionsOfModels",
     {"skin.png", "-o", "skin.dtx", "--lod", "1"},
     "a picture converts to a DTX texture only: leave out the options of models"},
    {"TexturesOfTwoPicturesInOneFile",
     {"a.png", "b.png", "-o", "skin.dtx"},
     "-o TEXTURE.dtx is written from one PNG picture; name it (several go into a folder with -d "
     "OUTDIR -f dtx)"},
    {"TextureOverItsPicture",
     {"skin.dtx", "-o", "./skin.dtx", "-f", "dtx"},
     "./skin.dtx is the input; write the output to another file"},
    {"LikeWithAModel",
     {"a.abc", "-o", "a.glb", "--like", "skin.dtx"},
     "--dtx-format and --like go with a texture written from a picture: give -o TEXTURE.dtx, or "
     "-d OUTDIR -f dtx"},
    {"DtxFormatWithATexturesPicture",
     {"skin.dtx", "-o", "skin.png", "--dtx-format", "dxt1"},
     "--dtx-format and --like go with a texture written from a picture: give -o TEXTURE.dtx, or "
     "-d OUTDIR -f dtx"},
    {"LikeWithAModelBatch",
     {"models", "-d", "out", "--like", "skin.dtx"},
     "--dtx-format and --like go with a texture written from a picture: give -o TEXTURE.dtx, or "
     "-d OUTDIR -f dtx"},
    {"LikeWithTheInfoOfAModel",
     {"--info", "a.abc", "--like", "skin.dtx"},
     "--dtx-format and --like tell of a picture's texture: name the .png input"},
};

// The generator turns each case's name into the end of the test's name, so one case can be run by
// a filter such as "*ParseTest*BadSize". Without it the cases would be numbered, and their numbers
// would shift whenever one is put in between.
INSTANTIATE_TEST_SUITE_P(Cases, ParseTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
