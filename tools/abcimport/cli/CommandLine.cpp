/*
 * Turns the program's arguments into a filled CommandLine, or into one sentence saying what is
 * wrong; an empty string means success. Each argument is first read and its value checked alone,
 * then the finished line is checked as a whole, and the first problem found ends the work. The
 * combined checks also settle what the user left unsaid, such as the format that an output's
 * extension names, so their order matters: later ones rely on what earlier ones set. The help text
 * serves the parser too, since the messages about mistyped options take the list of long options
 * from it.
 */
#include "tools/abcimport/cli/CommandLine.h"

#include "dtx/DtxFormatInfo.h"
#include "tools/abcimport/animated/AnimatedExport.h"
#include "tools/abcimport/cli/NearestOption.h"
#include "tools/abcimport/export/ModelFileExport.h"
#include "tools/abcimport/export/PicturesBeside.h"
#include "tools/abcimport/module/ModuleInput.h"
#include "tools/abcimport/output/OutputFile.h"
#include "tools/abcimport/texture/ModelTextureReader.h"
#include "tools/abcimport/texture/TextureConversion.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

namespace
{

// Accepts only text that is a whole decimal number: "12a", " 12", "+12", the empty string and a
// value too large for long all give nullopt. A minus sign is read, so "-5" gives -5 and callers
// must check the range themselves.
std::optional<long> ParseNumber(std::string_view text)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character that is no digit, so the end must
    // be compared as well. For "12a" it reports success with the end at 'a', and only the second
    // test refuses it.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Limits for each side of --size, both included. The error message in ParseCommandLine is built
// from these same constants, so it follows a change made here.
constexpr int kMinSide = 16, kMaxSide = 16384;

// Splits at the first 'x' of either case and leaves width and height untouched when it fails.
// "1024x768" gives 1024 and 768; "800x600x2" fails because the second part, "600x2", is no number.
bool ParseSize(std::string_view text, int& width, int& height)
{
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return false;
    const auto w = ParseNumber(text.substr(0, x));
    const auto h = ParseNumber(text.substr(x + 1));
    // The range is checked while the numbers are still long, so the casts to int below cannot lose
    // anything.
    if (!w || !h || *w < kMinSide || *h < kMinSide || *w > kMaxSide || *h > kMaxSide)
        return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

// Walks the arguments, handing out option values in any of the forms "-o X", "-oX", "--opt X"
// and "--opt=X".
class ArgReader
{
public:
    // Only a reference to the vector is kept, so the caller's arguments must outlive the reader
    // and stay unchanged while it is in use.
    explicit ArgReader(const std::vector<std::string>& args) : m_args(args) {}

    // Moves to the next argument and splits off a value attached to it. Returns false once the
    // arguments are used up. An argument that Value has already handed out is skipped, since both
    // advance the same index.
    bool Next()
    {
        if (m_index >= m_args.size())
            return false;
        m_current = m_args[m_index++];
        // A value left over from the previous argument must not be handed to this one.
        m_inline.reset();
        if (m_current.starts_with("--"))
        {
            // The first '=' ends the name, so later ones belong to the value: "--output=a=b.glb"
            // becomes "--output" with "a=b.glb". Short options are not split at '='.
            const auto equals = m_current.find('=');
            if (equals != std::string::npos)
            {
                // The value is copied out before the resize cuts it off m_current. "--output="
                // leaves an empty string here, which is still an inline value and keeps Value from
                // taking the next argument.
                m_inline = m_current.substr(equals + 1);
                m_current.resize(equals);
            }
        }
        else if (m_current.size() > 2 && m_current[0] == '-' && IsShortWithValue(m_current[1]))
        {
            // "-j4" becomes "-j" with the value "4". Letters outside IsShortWithValue are not
            // split, so "-qv" stays whole and is reported as an unknown option.
            m_inline = m_current.substr(2);
            m_current.resize(2);
        }
        return true;
    }

    const std::string& Current() const { return m_current; }
    bool Is(const char* name) const { return m_current == name; }

    // The option's value, or nullopt when the arguments end.
    std::optional<std::string> Value()
    {
        // The exchange hands the inline value out once and clears it, after which HasInlineValue
        // is false and a second call would take the next argument.
        if (m_inline)
            return std::exchange(m_inline, std::nullopt);
        if (m_index >= m_args.size())
            return std::nullopt;
        // The argument is taken whatever it looks like: in "-o --force" the output is named
        // "--force". It is also handed out whole, without the split at '=' that Next makes.
        return m_args[m_index++];
    }

    // Tells whether the current argument came with a value that nobody has taken. ParseCommandLine
    // asks this after all the options that take a value, so a true answer there means a value on
    // an option that wants none, or an unknown option. Moving that branch further up would refuse
    // "--output=x.glb".
    bool HasInlineValue() const { return m_inline.has_value(); }

private:
    // These letters must match the short options that ParseCommandLine reads a value for. A new
    // one left out here would still work as "-x 5", but "-x5" would be reported as unknown.
    static bool IsShortWithValue(char c) { return c == 'o' || c == 'd' || c == 'f' || c == 'j'; }

    const std::vector<std::string>& m_args;
    // Index of the first argument not yet taken, by Next as an option or input or by Value as a
    // value.
    std::size_t m_index = 0;
    std::string m_current;
    // Kept optional, not just empty, so that "--output=" (a value given, but empty) differs from
    // "--output" (the value is the next argument).
    std::optional<std::string> m_inline;
};

// Separates a known option given a value it does not take, as in "--json=1", from an unknown one.
// Known means found in the help text, so an option missing there would be called unknown when
// written with '='.
bool IsLongOption(const std::string& option)
{
    const std::vector<std::string> known = LongOptionsIn(HelpText());
    return std::find(known.begin(), known.end(), option) != known.end();
}

// A long option mistyped is told with the known one nearest it; the help lists them all.
std::string UnknownOption(const std::string& option)
{
    const std::string problem = "unknown option " + option;
    // Suggestions are made among long options only, so a mistyped short option gets the plain
    // message.
    if (!option.starts_with("--"))
        return problem;
    const std::string nearest = NearestOption(option, LongOptionsIn(HelpText()));
    // An empty answer from NearestOption means there is nothing to suggest, and the question is
    // left out.
    return nearest.empty() ? problem : problem + " (did you mean " + nearest + "?)";
}

// Joins the names of all export formats for error messages. The separator depends on whether the
// list is still empty, so the first name gets none: "a", then "a, b".
std::string FormatList()
{
    std::string list;
    for (const ExportFormat& format : ExportFormats())
        list += (list.empty() ? "" : ", ") + std::string(format.name);
    return list;
}

// Looks at the extension alone, in any letter case, and never opens the file: "BODY.ABC" counts as
// a model. The cast to unsigned char is needed because tolower is undefined for negative char
// values.
bool IsModelName(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".abc" || extension == ".lta";
}

// An .ms3d input given to a module is for an export module, which writes it as the modeller does;
// the module's kind is checked once it is loaded.
bool ExportsThroughModule(const CommandLine& line)
{
    // Only the number of inputs and the name are tested here. Whether a module was given at all is
    // for the caller to ask, as CheckModelFile does.
    return line.inputs.size() == 1 && HasMs3dName(line.inputs.front());
}

// An ABC or LTA output is the model as read: nothing of the host model's making goes with it.
std::string CheckModelFile(const CommandLine& line)
{
    // When only a preview is asked for, the format is still null at this point, so the pointer
    // itself is passed and it is dereferenced only after this test has let the line through.
    if (!WritesModelFile(line.format))
        return {};
    // Picks the first clashing option in this order, so a line with several of them is told of one
    // at a time. --plugin is accepted when the single input has an .ms3d name, because then an
    // export module writes the file. --scale is not in the chain: CheckCombination asks TakesScale
    // about it later.
    const char* option = line.animatedGiven         ? "--animated"
                         : !line.animations.empty() ? "--animation"
                         : line.joints              ? "--joints"
                         : !line.textures.empty()   ? "--texture"
                         : line.lodGiven            ? "--lod"
                         : line.recomputeNormals    ? "--recompute-normals"
                         : !line.preview.empty()    ? "--preview"
                         : !line.plugIn.empty() && !ExportsThroughModule(line) ? "--plugin"
                                                                               : nullptr;
    // With no clashing option left, a source is still required: these formats write a file that
    // was read, so there must be an input or the sample.
    if (!option && line.inputs.empty() && !line.sample)
        return "." + std::string(line.format->name) +
               " writes the file read: name the input (or --sample)";
    if (!option)
        return {};
    return std::string(option) + " does not go with ." + std::string(line.format->name) +
           ": the file is written as read";
}

// A run that names one file for two jobs would write the second over the first, or over its own
// input, and still report both as written.
std::string CheckDistinctFiles(const CommandLine& line)
{
    // Either name may be empty, and with -d both are. SameFile must therefore not take two empty
    // names for the same file, or every batch of models would be refused.
    std::vector<std::string> outputs = {line.output, line.preview};
    // The path that CompanionPath gives for this format is compared like any other output, so a
    // preview or an input cannot share it.
    if (line.format && !line.output.empty())
        outputs.push_back(CompanionPath(line.output, *line.format));
    if (line.format && !line.output.empty() && WritesPicturesBeside(*line.format))
    {
        // One picture is expected per --texture, numbered from 0 in the order given. Two textures
        // add the paths for index 0 and index 1.
        for (std::uint32_t index = 0; index < line.textures.size(); ++index)
            outputs.push_back(PicturePathBeside(line.output, index));
    }
    // The textures are read as well, so they count as inputs that no output may replace. The file
    // of --like is not added, because the help allows it to be the output itself, as in "skin.png
    // -o skin.dtx --like skin.dtx --force".
    std::vector<std::string> inputs = line.inputs;
    inputs.insert(inputs.end(), line.textures.begin(), line.textures.end());
    for (std::size_t i = 0; i < outputs.size(); ++i)
    {
        // Starting at i + 1 compares each pair of outputs once and never an output with itself.
        for (std::size_t j = i + 1; j < outputs.size(); ++j)
        {
            if (SameFile(outputs[i], outputs[j]))
                return outputs[i] + " is named for two outputs; give each its own name";
        }
        for (const std::string& input : inputs)
        {
            if (SameFile(outputs[i], input))
                return outputs[i] + " is the input; write the output to another file";
        }
    }
    return {};
}

// The textures of a model are matched to the texture indices its pieces use, which only the load
// in process knows.
std::string CheckTextures(const CommandLine& line)
{
    if (line.textures.empty())
        return {};
    for (const std::string& texture : line.textures)
    {
        // Tested before the general extension check, which would refuse a model too but with a
        // message that does not say what went wrong.
        if (IsModelName(texture))
            return "--texture " + texture +
                   ": a model is no DTX texture; --texture takes a .dtx or .png picture";
        if (!HasDtxExtension(texture) && !HasPngExtension(texture))
            return "--texture takes a .dtx or .png picture, not " + texture;
    }
    if (line.info)
        return "--info writes no file: leave out --texture";
    if (!line.plugIn.empty())
        return "--texture needs the file loaded in process; leave out --plugin";
    // With -d there may be many models, and one list of pictures by index can belong to one model
    // only.
    if (!line.outputFolder.empty())
        return "--texture gives the pictures of one model; it does not go with -d";
    if (line.inputs.empty() && !line.sample)
        return "--texture needs the input named (or --sample)";
    return {};
}

// The skins found by name or listed, the child models' folders and the outputs kept.
std::string CheckFinding(const CommandLine& line)
{
    // True when the user pointed at skins by folder or by list. Together with the flags turned off
    // by --no-textures and --no-child-models, it catches lines that both forbid a search and say
    // where to search.
    const bool skinsNamed = !line.textureFolders.empty() || !line.skinList.empty();
    if (!line.findTextures && (skinsNamed || !line.textures.empty()))
        return "--no-textures leaves the model untextured: leave out --texture, --textures-from "
               "and --skins";
    // When skins and child model folders are both named, the message speaks of the skins; the
    // other is told on the next run if it is still there.
    if (!line.plugIn.empty() && (skinsNamed || !line.childModelFolders.empty()))
        return std::string(skinsNamed ? "--textures-from and --skins need"
                                      : "--child-models-from needs") +
               " the file loaded in process; leave out --plugin";
    if (!line.childModels && !line.childModelFolders.empty())
        return "--no-child-models looks for no child model: leave out --child-models-from";
    if (line.skipExisting && line.force)
        return "--skip-existing keeps the outputs that exist and --force overwrites them: give "
               "one of them";
    if (line.skipExisting && line.info)
        return "--info writes no file: leave out --skip-existing";
    return {};
}

// A texture converts to a PNG picture and to nothing else.
std::string CheckTexture(const CommandLine& line)
{
    // A missing -o and an output that is not a .png get the same message, since the remedy is the
    // same.
    if (line.output.empty() || !HasPngExtension(line.output))
        return "a texture converts to a PNG picture: give -o PICTURE.png";
    // The format is deduced from an output's extension only later in CheckCombination, so one that
    // is set here can only have come from -f.
    if (line.format || !line.preview.empty() || line.animated || line.lodGiven || line.scaleGiven ||
        !line.plugIn.empty() || line.recomputeNormals || !line.textures.empty())
        return "a texture converts to a PNG picture only: leave out the options of models";
    return CheckDistinctFiles(line);
}

// A PNG picture converts to a DTX texture: one by -o, several into a folder by -d and -f dtx.
std::string CheckPicture(const CommandLine& line)
{
    // "-f dtx" sets line.pictures and leaves line.format null, so a format found here was named
    // beside a .dtx output. childModels and findTextures are tested negated because they are on
    // until an option turns them off.
    if (line.format || !line.preview.empty() || line.animated || line.joints || line.lodGiven ||
        !line.plugIn.empty() || line.recomputeNormals || !line.textures.empty() || line.sample ||
        !line.childModels || !line.childModelFolders.empty() || !line.textureFolders.empty() ||
        !line.skinList.empty() || !line.findTextures)
        return "a picture converts to a DTX texture only: leave out the options of models";
    if (!line.output.empty() && !line.outputFolder.empty())
        return "give -o OUTPUT for one input or -d OUTDIR for several, not both";
    // In a batch the output names come from the inputs, so neither the test of the -o name below
    // nor the comparison of files applies.
    if (!line.outputFolder.empty())
        return line.inputs.empty() ? "-d needs the files or folders to convert" : "";
    if (line.output.empty() || !HasDtxExtension(line.output))
        return "a picture converts to a DTX texture: give -o TEXTURE.dtx";
    if (line.inputs.size() != 1)
        return "-o TEXTURE.dtx is written from one PNG picture; name it (several go into a "
               "folder with -d OUTDIR -f dtx)";
    return CheckDistinctFiles(line);
}

// Takes its argument by value, so lowercasing it leaves the caller's spelling intact for the
// "unknown format" message.
bool IsDtxFormatName(std::string name)
{
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name == "dtx";
}

// Checks the finished line and also completes it: it may set pictures and format and clear
// animated. It returns the first problem, or an empty string. The format must be settled before
// the model file, animation and scale checks, which depend on it.
std::string CheckCombination(CommandLine& line, const std::string& formatName)
{
    // "dtx" is not looked up among the export formats. It switches to writing textures from
    // pictures, and line.format stays null.
    if (IsDtxFormatName(formatName))
        line.pictures = true;
    else if (!formatName.empty())
    {
        line.format = FindExportFormat(formatName);
        if (!line.format)
            return "unknown format \"" + formatName + "\" (the formats: " + FormatList() + ")";
    }
    if (line.json && !line.info)
        return "--json goes with --info";
    // The flag is tested and not the numbers, since width and height have values even when --size
    // was not given.
    if (line.sized && line.preview.empty())
        return "--size goes with --preview PICTURE.png";
    if (!line.preview.empty() && !HasPngExtension(line.preview))
        return "--preview writes a PNG picture: name it with .png, not " + line.preview;
    // With --joints, --animation chooses the timeline's animations for every format and asks
    // for no animated export of its own.
    if (line.joints && !line.animatedGiven)
        line.animated = false;
    // The module's dialog has the one box: every animation goes on its timeline.
    if (line.joints && !line.plugIn.empty() && !line.animations.empty())
        return "--animation does not go with --plugin: the module puts every animation on the "
               "timeline";
    // --animated does not clash with --joints, but --info writes no model that joints could go
    // into.
    if (line.joints && line.info)
        return "--info tells what the file holds; leave out --joints";
    // The module's import leaves only a host model behind, without the loaded file.
    if (!line.plugIn.empty() && (line.info || line.animated || line.lodGiven || !line.childModels))
        return std::string(line.info       ? "--info"
                           : line.animated ? "--animated"
                           : line.lodGiven ? "--lod"
                                           : "--no-child-models") +
               " needs the file loaded in process; leave out --plugin";
    if (const std::string problem = CheckTextures(line); !problem.empty())
        return problem;
    if (const std::string problem = CheckFinding(line); !problem.empty())
        return problem;
    // --info is settled completely in this branch, before any output is required or a format
    // deduced from one.
    if (line.info)
    {
        if (line.lodGiven)
            return "--info tells of every level of detail; leave out --lod";
        if (line.scaleGiven)
            return "--info writes no file: leave out --scale";
        if (!line.output.empty() || !line.outputFolder.empty() || !line.preview.empty())
            return "--info writes no file: leave out -o, -d and --preview";
        if (line.inputs.empty() && !line.sample)
            return "--info needs an input";
        // One .png among the inputs is enough: "--info a.abc b.png --like c.dtx" passes. With no
        // inputs at all, as with --sample, none_of is true and the line is refused.
        if ((line.dtxFormat || !line.like.empty()) &&
            std::none_of(line.inputs.begin(), line.inputs.end(), HasPngExtension))
            return "--dtx-format and --like tell of a picture's texture: name the .png input";
        return {};
    }
    // Only a single .dtx input without -d is handled by CheckTexture. Textures written into a
    // folder go on through the checks for models below.
    const bool texture =
        line.inputs.size() == 1 && line.outputFolder.empty() && HasDtxExtension(line.inputs[0]);
    // A .dtx output asks for a texture just as "-f dtx" does, unless the input is itself a
    // texture: "a.dtx -o b.dtx" goes to CheckTexture, which asks for a .png output.
    if (!texture && !line.output.empty() && HasDtxExtension(line.output))
        line.pictures = true;
    // Must come after both places that set line.pictures, or "-o skin.dtx --like old.dtx" would be
    // refused.
    if (!line.pictures && (line.dtxFormat || !line.like.empty()))
        return "--dtx-format and --like go with a texture written from a picture: give "
               "-o TEXTURE.dtx, or -d OUTDIR -f dtx";
    if (line.pictures)
        return CheckPicture(line);
    if (texture)
        return CheckTexture(line);
    if (line.sample && !line.inputs.empty())
        return "--sample takes the place of the inputs; give one or the other";
    // CheckPicture tests the same clash for itself, because a line that writes textures returns
    // before it gets here.
    if (!line.output.empty() && !line.outputFolder.empty())
        return "give -o OUTPUT for one input or -d OUTDIR for several, not both";
    if (!line.output.empty())
    {
        if (line.inputs.size() > 1)
            return "-o names one output, but " + std::to_string(line.inputs.size()) +
                   " inputs were given (write them into a folder with -d OUTDIR)";
        // Formats are compared by address, so FormatOfPath and FindExportFormat must return
        // pointers to the same entries. A null result means the extension names no format, and
        // then -f decides; when both name one, they must agree.
        const ExportFormat* named = FormatOfPath(line.output);
        if (line.format && named && named != line.format)
            return "-o " + line.output + " names the format " + std::string(named->name) +
                   ", but -f gives " + std::string(line.format->name) +
                   "; give one format (or leave out -f)";
        if (!line.format)
            line.format = named;
        if (!line.format)
            return "cannot tell the format of " + line.output +
                   " from its extension (the formats: " + FormatList() + ")";
    }
    if (!line.outputFolder.empty())
    {
        // --sample does not stand in for the inputs here: "--sample -d out" is refused.
        if (line.inputs.empty())
            return "-d needs the files or folders to convert";
        if (!line.preview.empty())
            return "--preview draws one model; it does not go with -d";
        // The help promises glb for -d when no format is given, so a new default has to be changed
        // in both places.
        if (!line.format)
            line.format = FindExportFormat("glb");
    }
    if (line.output.empty() && line.outputFolder.empty() && line.preview.empty())
        return "no output given (-o OUTPUT, -d OUTDIR or --preview PICTURE.png)";
    // Runs after the format is settled by -f, -o or -d, and before the animation checks, so
    // "--animated -o x.abc" is told that an .abc is written as read.
    if (const std::string problem = CheckModelFile(line); !problem.empty())
        return problem;
    if (line.animated)
    {
        // Named as the user gave it: --animation NAME asks for the animated export too.
        const std::string option = line.animations.empty() ? "--animated" : "--animation";
        // The format is null here when --preview is the only output, and a picture has no place
        // for animations. The test also guards the dereference below.
        if (!line.format)
            return option + " writes a model file: give -o OUTPUT.glb or -d OUTDIR";
        if (!SupportsAnimated(*line.format))
            return option + " is not supported for ." + std::string(line.format->name) +
                   ": write .glb, .gltf, .dae or .fbx";
        // The dialog's import leaves only a host model, without the node tree and animations.
        if (line.inputs.empty() && !line.sample)
            return option + " needs the input named (or --sample)";
    }
    if (line.scaleGiven)
    {
        // As with the animations, a line with nothing but --preview has no format and no model
        // file to scale.
        if (!line.format)
            return "--scale scales a model file: give -o OUTPUT or -d OUTDIR";
        if (!TakesScale(*line.format))
            return "--scale does not go with ." + std::string(line.format->name) +
                   ", which keeps the model's own units; write .glb, .gltf, .obj, .dae, .fbx, "
                   ".ply, .stl or .x3d";
    }
    // More than one input with -o was refused above, so this catches the lines left over: "a.abc
    // b.abc --preview p.png" gives "2 inputs need an output folder".
    if (line.inputs.size() > 1 && line.outputFolder.empty())
        return std::to_string(line.inputs.size()) + " inputs need an output folder (-d OUTDIR)";
    return CheckDistinctFiles(line);
}

} // namespace

// Returns an empty string on success, otherwise the message to show. On a problem the line may be
// partly filled and must not be used. Fields whose options are not given keep the values they came
// with, so the caller should pass a fresh CommandLine. A repeated option with one value keeps the
// last; the ones that fill lists add to them.
std::string ParseCommandLine(const std::vector<std::string>& args, CommandLine& line)
{
    ArgReader reader(args);
    // Held as text until all arguments are read, because "dtx" is no export format and only
    // CheckCombination sorts out which kind was meant.
    std::string formatName;
    while (reader.Next())
    {
        const std::string option = reader.Current();
        // Stores the option's value in `out` and returns an empty string, or returns the problem
        // and leaves `out` as it was. A missing value and an empty one, as in "--output=", are
        // refused alike.
        auto value = [&](std::string& out) -> std::string
        {
            const auto v = reader.Value();
            if (!v || v->empty())
                return option + " needs a value";
            out = *v;
            return {};
        };
        std::string problem;
        std::string text;
        if (reader.Is("-o") || reader.Is("--output"))
            problem = value(line.output);
        else if (reader.Is("-d") || reader.Is("--output-dir"))
            problem = value(line.outputFolder);
        else if (reader.Is("-f") || reader.Is("--format"))
            problem = value(formatName);
        else if (reader.Is("--preview"))
            problem = value(line.preview);
        else if (reader.Is("--plugin"))
            problem = value(line.plugIn);
        else if (reader.Is("--like"))
            problem = value(line.like);
        else if (reader.Is("--dtx-format"))
        {
            problem = value(text);
            // Runs even when the value was missing, and the test below keeps the earlier problem
            // from being overwritten by a second one about an empty name.
            line.dtxFormat = DtxFormatNamed(text);
            if (problem.empty() && !line.dtxFormat)
                problem = "--dtx-format wants 32-bit, dxt1, dxt3 or dxt5, not \"" + text + "\"";
        }
        else if (reader.Is("--texture"))
        {
            problem = value(text);
            // On a missing value this adds an empty name, which does no harm: the check at the end
            // of the loop returns the problem before the list is looked at.
            line.textures.push_back(text);
        }
        else if (reader.Is("--textures-from"))
        {
            problem = value(text);
            line.textureFolders.push_back(text);
        }
        else if (reader.Is("--child-models-from"))
        {
            problem = value(text);
            line.childModelFolders.push_back(text);
        }
        else if (reader.Is("--skins"))
            problem = value(line.skinList);
        else if (reader.Is("--animation"))
        {
            problem = value(text);
            line.animations.push_back(text);
            // --animation asks for the animated export as well. animatedGiven stays unset, so
            // CheckCombination can tell the two options apart and drop the animated export when
            // --joints is given without --animated.
            line.animated = true;
        }
        else if (reader.Is("--size"))
        {
            problem = value(text);
            line.sized = true;
            if (problem.empty() && !ParseSize(text, line.width, line.height))
                problem = "--size wants WIDTHxHEIGHT, each from " + std::to_string(kMinSide) +
                          " to " + std::to_string(kMaxSide) + ", not \"" + text + "\"";
        }
        else if (reader.Is("--lod"))
        {
            problem = value(text);
            const auto lod = ParseNumber(text);
            line.lodGiven = true;
            // A missing value leaves text empty, so ParseNumber gives nullopt, the first problem
            // stands and no level is stored. The sign is tested before the cast to an unsigned
            // type, where -1 would become a huge level.
            if (problem.empty() && (!lod || *lod < 0 || *lod > 65535))
                problem =
                    "--lod wants a level of detail from 0 (the most detailed) to 65535, not \"" +
                    text + "\"";
            else if (lod)
                line.lod = static_cast<std::uint32_t>(*lod);
        }
        else if (reader.Is("--scale"))
        {
            problem = value(text);
            // Recorded apart from the number, so that even "--scale 1" is refused where scaling
            // has no meaning.
            line.scaleGiven = true;
            char* end = nullptr;
            const float scale = std::strtof(text.c_str(), &end);
            // strtof stops at the first character it cannot use, so *end must be the final null:
            // "2.5cm" stops at 'c' and is refused. "inf", "nan" and an overflowing "1e99" fail
            // isfinite, and a number so small that it becomes 0 fails the last test.
            if (problem.empty() &&
                (text.empty() || *end != '\0' || !std::isfinite(scale) || !(scale > 0)))
                problem = "--scale wants a finite number greater than 0, not \"" + text + "\"";
            else
                line.scale = scale;
        }
        else if (reader.Is("-j") || reader.Is("--jobs"))
        {
            problem = value(text);
            const auto jobs = ParseNumber(text);
            // The message names the option as it was typed, -j or --jobs.
            if (problem.empty() && (!jobs || *jobs < 1 || *jobs > 256))
                problem = option + " wants a number of workers from 1 to 256, not \"" + text + "\"";
            else if (jobs)
                line.jobs = static_cast<unsigned>(*jobs);
        }
        else if (reader.HasInlineValue())
            problem = IsLongOption(option) ? option + " takes no value" : UnknownOption(option);
        else if (reader.Is("--info"))
            line.info = true;
        else if (reader.Is("--json"))
            line.json = true;
        else if (reader.Is("--force"))
            line.force = true;
        else if (reader.Is("--recompute-normals"))
            line.recomputeNormals = true;
        else if (reader.Is("--animated"))
            line.animated = line.animatedGiven = true;
        else if (reader.Is("--joints"))
            line.joints = true;
        else if (reader.Is("--sample"))
            line.sample = true;
        else if (reader.Is("--no-child-models"))
            line.childModels = false;
        else if (reader.Is("--no-textures"))
            line.findTextures = false;
        else if (reader.Is("--skip-existing"))
            line.skipExisting = true;
        else if (reader.Is("-q") || reader.Is("--quiet"))
            line.verbosity = 0;
        else if (reader.Is("-v") || reader.Is("--verbose"))
            line.verbosity = 2;
        else if (reader.Is("-h") || reader.Is("--help"))
            line.help = true;
        else if (reader.Is("--version"))
            line.version = true;
        else if (option == "--")
        {
            // After a bare "--" every remaining argument is an input, even one that starts with
            // '-': "-- -odd.abc" converts a file of that name. A single "-" is taken as an input
            // without this, because the test below wants more than one character.
            while (const auto input = reader.Value())
                line.inputs.push_back(*input);
        }
        else if (option.size() > 1 && option[0] == '-')
            problem = UnknownOption(option);
        else
            line.inputs.push_back(option);
        // The first problem ends the reading, so options after it are neither stored nor checked.
        if (!problem.empty())
            return problem;
    }
    // Neither needs inputs or outputs, so the combination checks are skipped. The loop has still
    // read every argument, and "--help --bogus" reports the unknown option.
    if (line.help || line.version)
        return {};
    return CheckCombination(line, formatName);
}

// Besides being printed, this text is where IsLongOption and UnknownOption find the known long
// options through LongOptionsIn. A new long option has to be described here, or it will not be
// suggested for a typing mistake.
std::string HelpText()
{
    std::string formats;
    // Pads each name to a column of 8 characters, so "gltf" gets 4 spaces. A format's name must
    // not be longer than 8: the subtraction is unsigned and would wrap to a huge length.
    for (const ExportFormat& format : ExportFormats())
        formats += "  ." + std::string(format.name) + std::string(8 - format.name.size(), ' ') +
                   std::string(format.describe) + "\n";
    // The limits and defaults told here are plain text, not built from the code, so a changed
    // range, default or rule about which options go together must be changed here too.
    return "abcimport: imports LithTech ABC models with the import steps of the Vornick\n"
           "plug-in, reading each file once, and writes them out in other formats.\n"
           "\n"
           "usage: abcimport [options] INPUT.abc -o OUTPUT [--preview PICTURE.png]\n"
           "       abcimport TEXTURE.dtx -o PICTURE.png\n"
           "       abcimport PICTURE.png -o TEXTURE.dtx [--like ORIGINAL.dtx]\n"
           "       abcimport [options] INPUT... -d OUTDIR [-f FORMAT]\n"
           "       abcimport --info [--json] INPUT...\n"
           "\n"
           "Inputs may be files or folders; folders are searched for *.abc and *.lta models\n"
           "and *.dtx textures (in any letter case) at every depth. LTA, the engine's text\n"
           "form of the later models, is read wherever ABC is, told by its content. With no\n"
           "input on a terminal, the plug-in's dialog asks for the file; with no input and\n"
           "no terminal, only --sample imports anything.\n"
           "\n"
           "Textures: an input named *.dtx is one of the engine's textures. It is written as\n"
           "a PNG picture of its largest mip with its alpha channel (opaque where the file\n"
           "leaves the alpha at 0 everywhere); a batch writes each texture as a .png in the\n"
           "output folder; --info tells its size, pixel format, mips, flags and command.\n"
           "Pictures: an input named *.png written to -o TEXTURE.dtx (or a batch with -d\n"
           "OUTDIR -f dtx, whose folders are searched for *.png only) becomes a texture of\n"
           "the engine: a new 32-bit one with its mips unless --dtx-format chooses DXT1,\n"
           "DXT3 or DXT5, or like the texture it came from with --like ORIGINAL.dtx (that\n"
           "texture's header and format); --info of a .png tells the texture it makes.\n"
           "Given with --texture, the textures are the pictures of a model's materials: the\n"
           "one material of version 6 takes the first; in the later versions each material\n"
           "stands for a texture index the pieces use and takes the --texture of that index.\n"
           ".glb and .gltf embed them, an .obj's .mtl and an .ms3d name them, written\n"
           "beside the output as NAME_textureN.png, and --preview draws them.\n"
           "\n"
           "Options:\n"
           "  -o, --output FILE      write the one input's model to FILE; the extension\n"
           "                         chooses the format (a missing folder is made)\n"
           "  -d, --output-dir DIR   write every input into DIR, keeping the folders below\n"
           "                         each input folder\n"
           "  -f, --format NAME      the format for -d (glb unless given), or for an -o\n"
           "                         whose extension names none; dtx writes the PNG\n"
           "                         pictures of -d as textures\n"
           "      --preview FILE.png draw the model from the front, the right, the top and\n"
           "                         in perspective into a PNG picture\n"
           "      --size WxH         with --preview: the picture's size in pixels (800x600)\n"
           "      --recompute-normals  smooth normals computed from the geometry\n"
           "      --animated         .glb, .gltf, .dae, .fbx: keep the node tree and every\n"
           "                         animation, the skin too\n"
           "                         (see Animated export below)\n"
           "      --animation NAME   the same, with the animation NAME; repeat it for more\n"
           "                         (with --joints: the animations the timeline holds, in\n"
           "                         this order, for every format)\n"
           "      --joints           the host model also gets one joint per node, every\n"
           "                         animation's keys at 30 frames a second and the\n"
           "                         vertices' weights (see Joints below)\n"
           "      --texture FILE     a .dtx or .png picture for texture index 0, the next\n"
           "                         --texture for index 1, and so on (see Textures above)\n"
           "      --dtx-format NAME  a picture's texture: 32-bit, dxt1, dxt3 or dxt5\n"
           "                         (32-bit, or the format of --like, unless given)\n"
           "      --like FILE.dtx    a picture's texture keeps the header of FILE.dtx, the\n"
           "                         texture the picture came from: its flags, its command\n"
           "                         string, its format and an alpha it leaves at 0; FILE\n"
           "                         may be the output itself (with --force)\n"
           "      --lod N            write level of detail N of every piece (0, the most\n"
           "                         detailed, unless given); a file without it is refused\n"
           "                         (a batch writes its coarsest level, with a warning),\n"
           "                         and version-6 files have level 0 only\n"
           "      --scale F          every length of the model times F (a number above 0):\n"
           "                         positions, translations, inverse binds; not normals\n"
           "                         (not with .json, .ms3d, .abc or .lta)\n"
           "      --no-child-models  only the file's own animations: the models it names\n"
           "                         are not looked for\n"
           "      --child-models-from DIR  look for child models in DIR too, after the\n"
           "                         input's folder; repeat it for more folders\n"
           "      --textures-from DIR  look for skins found by name in DIR too, after the\n"
           "                         model's folder; repeat it for more folders\n"
           "      --skins FILE       a list of lines MODEL: TEXTURE... giving models' skins\n"
           "                         (see Skins below)\n"
           "      --no-textures      find no skins: models are converted untextured\n"
           "      --info             tell what each file holds instead of converting it\n"
           "      --json             with --info: the same as JSON\n"
           "  -j, --jobs N           imports run side by side (one per processor)\n"
           "      --force            overwrite outputs that exist\n"
           "      --skip-existing    keep outputs that exist and convert the rest\n"
           "      --sample           import the built-in sample model\n"
           "      --plugin FILE      import through the plug-in module FILE, as the modeller\n"
           "                         does (not with --info, --animated, --lod or\n"
           "                         --no-child-models; --joints ticks its dialog's joints\n"
           "                         box); the dialog on a terminal is that of Vornick.so\n"
           "                         beside abcimport; an export module such as\n"
           "                         VornickExport.so writes an .ms3d input to -o X.abc\n"
           "  -q, --quiet            only refusals and errors, no warnings\n"
           "  -v, --verbose          a line for every file, or for every mesh of one file\n"
           "  -h, --help             this text\n"
           "      --version          the version\n"
           "\n"
           "Formats:\n" +
           formats +
           "\n"
           "Animated export: every node of the file becomes a node of the same tree with\n"
           "its own triangles, placed as the rest pose places it, and every animation that\n"
           "has keyframes an animation of its name, sampled at its keyframes. A keyframe's\n"
           "value is taken as its time in milliseconds, as the files in use have it; times\n"
           "that do not increase are made to. The frames of vertex-animated nodes become\n"
           "morph targets, one per keyframe, played by each animation. The strings of the\n"
           "keys go in each glTF animation's extras as keyStrings (time in seconds, text).\n"
           ".dae and .fbx (binary) get the same nodes, skin and animations, without the\n"
           "vertex frames.\n"
           "Files of the later versions (9 to 12) keep their skin instead: the node tree\n"
           "at the bind pose, each piece's mesh skinned by every node with each vertex's\n"
           "four largest weights, every animation at its keys' own times, and each socket\n"
           "as a child node of its node, named after it.\n"
           "Such files often name other model files (child models) whose animations they\n"
           "play: each is looked for by the last component of its name, letter case\n"
           "ignored, in the input's own folder and then in each --child-models-from folder\n"
           "(the first that has it wins, no folder below), and its animations follow the\n"
           "file's own; one that is missing or does not fit is left out with a warning.\n"
           "Child models are read only for --animated, --joints and --info.\n"
           "\n"
           "Skins: without --texture, a model's skins are found by its name: texture\n"
           "index 0 is NAME.dtx (else NAME.png) and index 1 NAME_HEAD.dtx (or .png), NAME\n"
           "the model's file name without its extension, letter case ignored, looked for\n"
           "beside the model and then in each --textures-from folder. A line of --skins\n"
           "(MODEL: TEXTURE..., textures in index order relative to the list's folder, #\n"
           "starts a comment) wins over the names. A skin found by name that cannot be read\n"
           "is a warning and the model is converted untextured; a listed one refuses it.\n"
           "\n"
           "Joints: as the modeller takes them, for .json and .ms3d: one joint per node\n"
           "named after it, its rest relative to its parent, and every animation with keys\n"
           "one after another on one timeline of 30 frames a second, the first at frame 1;\n"
           "the model comment lists where each stands. glTF, OBJ and the other formats\n"
           "stay as they are (the skinned glTF is --animated's).\n"
           "\n"
           "Exit status: 0 imported; 1 refused or cancelled; 2 bad arguments or a plug-in\n"
           "module problem; 3 an output (standard output too) cannot be written, or exists\n"
           "and --force is not given.\n"
           "\n"
           "Examples:\n"
           "  abcimport model.abc -o model.glb\n"
           "  abcimport model.abc -o model.obj --preview model.png --size 1024x768\n"
           "  abcimport models/ -d converted/ --format gltf -j 4\n"
           "  abcimport model.abc -o model.glb --animated\n"
           "  abcimport model.abc -o model.ms3d --joints\n"
           "  abcimport model.abc -o model.lta     (.abc or .lta: the model as read, with no\n"
           "  abcimport model.lta -o model.abc      option of the host model)\n"
           "  abcimport skin.dtx -o skin.png\n"
           "  abcimport skin.png -o skin.dtx --like skin.dtx --force\n"
           "  abcimport skins/ -d textures/ -f dtx --dtx-format dxt5\n"
           "  abcimport model.abc -o model.glb --texture body.dtx --texture head.png\n"
           "  abcimport Models/ -d out -f glb --textures-from Skins/ --child-models-from "
           "Models/Anims\n"
           "  abcimport --info model.abc\n"
           "  abcimport --info --json model.abc\n";
}
