// The pictures of a model's materials written as PNG files beside an output that names its
// textures by file (OBJ's .mtl, .ms3d): `<output name>_texture<index>.png`, in the output's folder.
#ifndef VORNICK_TOOLS_ABCIMPORT_EXPORT_PICTURESBESIDE_H
#define VORNICK_TOOLS_ABCIMPORT_EXPORT_PICTURESBESIDE_H

#include "tools/abcimport/output/ExportFormat.h"
#include "tools/abcimport/texture/ModelTexture.h"

#include <cstdint>
#include <string>
#include <vector>

// Whether the format names its textures by file, so that the pictures go beside it.
bool WritesPicturesBeside(const ExportFormat& format);

// The path of texture index `index`'s picture beside `output`.
std::string PicturePathBeside(const std::string& output, std::uint32_t index);

// The file name of each material's picture beside `output`, by the material's index; empty where it
// has none. The name alone, so that the output still finds it when the two are moved together.
std::vector<std::string> PictureNamesBeside(const std::string& output,
                                            const MaterialPictures& pictures);

// Writes the picture of every material that has one beside `output`; empty when all are
// written, else the reason, with the pictures written so far removed again.
std::string WritePicturesBeside(const std::string& output, const MaterialPictures& pictures);

// Removes the pictures WritePicturesBeside wrote, where they are regular files.
void RemovePicturesBeside(const std::string& output, const MaterialPictures& pictures);

#endif
