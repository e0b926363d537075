// abcimport's arguments: what to read, what to write and how, checked for sense before anything
// is read. Whether an input is a folder is left to the caller, which looks at the files.
#ifndef VORNICK_TOOLS_ABCIMPORT_CLI_COMMANDLINE_H
#define VORNICK_TOOLS_ABCIMPORT_CLI_COMMANDLINE_H

#include "dtx/DtxTexture.h"
#include "tools/abcimport/output/ExportFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine
{
    std::vector<std::string> inputs;
    std::string output;                   // -o
    std::string outputFolder;             // -d
    const ExportFormat* format = nullptr; // from -f, else from -o's extension
    std::string preview;                  // --preview
    int width = 800, height = 600;        // --size
    bool sized = false;                   // --size was given
    unsigned jobs = 0;                    // -j; 0 is one per processor
    std::string plugIn;                   // --plugin
    bool info = false, json = false;
    bool force = false;
    bool recomputeNormals = false;
    bool animated = false;      // --animated, or --animation NAME without --joints
    bool animatedGiven = false; // --animated itself
    bool joints = false;        // --joints
    // --animation, once for each animation to write (with --joints: to put on the timeline)
    std::vector<std::string> animations;
    std::vector<std::string> textures; // --texture, once for each texture index from 0
    bool sample = false;               // --sample: the built-in sample model is the input
    std::uint32_t lod = 0;             // --lod: the level of detail of every output
    bool lodGiven = false;
    bool childModels = true; // --no-child-models keeps to the file's own animations
    std::vector<std::string> childModelFolders; // --child-models-from, in the order given
    std::vector<std::string> textureFolders;    // --textures-from, in the order given
    std::string skinList;                       // --skins
    bool findTextures = true;                   // --no-textures turns the finding of skins off
    bool skipExisting = false;                  // --skip-existing keeps outputs that exist
    // PNG pictures written as DTX textures: -o TEXTURE.dtx, or -f dtx for -d.
    bool pictures = false;
    std::optional<DtxFormat> dtxFormat; // --dtx-format
    std::string like;                   // --like: the texture the pictures are written like
    bool help = false, version = false;
    int verbosity = 1; // 0 with -q, 2 with -v
};

// Fills `line`; returns the problem in words, empty when the arguments make sense.
std::string ParseCommandLine(const std::vector<std::string>& args, CommandLine& line);

std::string HelpText();

#endif
