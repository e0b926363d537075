/*
 * Names, writes and removes the PNG files that go with an output. Every path comes from
 * PicturePathBeside, so the names put into the output, the files written and the files removed
 * agree. Materials whose pictures have the same index share one file.
 */
#include "tools/abcimport/export/PicturesBeside.h"

#include "tools/abcimport/output/OutputFile.h"

#include <filesystem>

bool WritesPicturesBeside(const ExportFormat& format)
{
    return format.name == "obj" || format.name == "ms3d";
}

std::string PicturePathBeside(const std::string& output, std::uint32_t index)
{
    // Only the last extension is dropped: "out/tank.obj" with index 2 gives
    // "out/tank_texture2.png".
    const std::filesystem::path path(output);
    return (path.parent_path() /
            (path.stem().string() + "_texture" + std::to_string(index) + ".png"))
        .string();
}

std::vector<std::string> PictureNamesBeside(const std::string& output,
                                            const MaterialPictures& pictures)
{
    std::vector<std::string> names;
    // A material without a picture still adds an entry, since callers look names up by material
    // index.
    for (const ModelTexture* picture : pictures)
        names.push_back(picture ? std::filesystem::path(PicturePathBeside(output, picture->index))
                                      .filename()
                                      .string()
                                : std::string());
    return names;
}

std::string WritePicturesBeside(const std::string& output, const MaterialPictures& pictures)
{
    for (const ModelTexture* picture : pictures)
    {
        if (!picture)
            continue;
        const std::string path = PicturePathBeside(output, picture->index);
        gltf::COutputFile file(path);
        file.Write(picture->png.data(), picture->png.size());
        // The result of Close decides whether the picture counts as written; an empty reason means
        // success. On failure the whole set is removed, so no partial set stays behind.
        if (std::string reason = file.Close(); !reason.empty())
        {
            gltf::COutputFile::Remove(path);
            RemovePicturesBeside(output, pictures);
            return std::filesystem::path(path).filename().string() + ": " + reason;
        }
    }
    return {};
}

void RemovePicturesBeside(const std::string& output, const MaterialPictures& pictures)
{
    for (const ModelTexture* picture : pictures)
    {
        if (picture)
            gltf::COutputFile::Remove(PicturePathBeside(output, picture->index));
    }
}
