// Writes the animated glTF and GLB files that the glTF validator checks: the bundled sample file,
// the sample and the turned hierarchy as the fixtures build them, and the cases the export mends
// (times that do not increase, an animation without keyframes, node names used twice or missing,
// an animation named like a node, a shared index, vertex frames, no animation), the
// vertex-animated hand's morph targets, and the skinned export of the version-12 sample at both
// levels, with turned bind matrices, and with the weights and names it mends.
#include "tests/fixtures/PiecesSampleModel.h"
#include "tests/fixtures/SampleModel.h"
#include "tests/support/HostFixtures.h"
#include "tests/tools/abcimport/animated/AnimatedFixtures.h"
#include "tests/tools/abcimport/animated/SkinnedFixtures.h"
#include "tools/abcimport/animated/AnimatedExport.h"

#include <cstdio>
#include <string>

namespace
{

fixture::Model EdgeCases()
{
    fixture::Model model = animated_fixture::TurnedHierarchy();
    fixture::Node& hand = model.root.children[0].children[0];
    hand.name = "arm";
    hand.words = {0, 1};
    model.root.children[1].name = "";
    model.root.children[1].index = 1;
    model.animations[0].keyFrames[2].value = 0;
    model.animations[0].tracks[2].frames.assign(2 * 3 * 3, 7);
    model.animations[1].tracks[2].frames.assign(2 * 1 * 3, 7);
    model.animations.insert(model.animations.begin() + 1,
                            fixture::StillAnimation(model.root, 0, "idle"));
    model.animations[1].tracks[2].frames.clear();
    model.animDims.push_back({1, 1, 1});
    model.animations[2].name = "root";
    return model;
}

fixture::Model Unanimated()
{
    fixture::Model model = animated_fixture::TurnedHierarchy();
    model.withAnimation = false;
    model.withAnimDims = false;
    return model;
}

bool WriteFile(const std::string& input, const std::string& folder, const std::string& name)
{
    const LoadedInput loaded = LoadInput(input);
    bool ok = true;
    for (const char* extension : {"glb", "gltf"})
    {
        // A blank in the name, which the buffer's URI must carry.
        const std::string path = folder + "/" + name + " animated." + extension;
        Warnings warnings;
        const ExportResult result = animated_fixture::ExportLoaded(
            loaded, path, *FindExportFormat(extension), {}, warnings);
        if (result.status != ExportResult::kWritten)
            std::fprintf(stderr, "%s: %s\n", path.c_str(), result.message.c_str());
        ok &= result.status == ExportResult::kWritten;
    }
    return ok;
}

fixture::Model Bare(bool animated)
{
    fixture::Model model = animated_fixture::TurnedHierarchy();
    model.triangles.clear();
    model.vertices.clear();
    model.withAnimation = animated;
    model.withAnimDims = animated;
    return model;
}

bool Write(const fixture::Model& model, const std::string& folder, const std::string& name)
{
    return WriteFile(animated_fixture::WriteModel(model, name + ".abc"), folder, name);
}

// The sample as shipped in examples/, imported as abcimport imports it.
bool WriteBundledSample(const std::string& folder)
{
    return WriteFile(BUNDLED_SAMPLE, folder, "examples sample");
}

// The skinned export of a later-version model, as GLB and as glTF.
bool WriteSkinned(const fixture::pieces::Model& model, const std::string& folder,
                  const std::string& name, std::uint32_t lod = 0)
{
    bool ok = true;
    for (const char* extension : {"glb", "gltf"})
    {
        const skinned_fixture::SkinnedExported exported = skinned_fixture::ExportSkinnedModel(
            model, name + " skinned", lod, {}, extension, folder);
        if (exported.result.status != ExportResult::kWritten)
            std::fprintf(stderr, "%s: %s\n", exported.path.c_str(),
                         exported.result.message.c_str());
        ok &= exported.result.status == ExportResult::kWritten;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: write_animated_fixtures FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = WriteBundledSample(folder);
    ok &= Write(fixture::SampleModel(), folder, "sample");
    ok &= Write(animated_fixture::TurnedHierarchy(), folder, "turned");
    ok &= Write(EdgeCases(), folder, "edge");
    ok &= Write(animated_fixture::VertexAnimatedHand(), folder, "morphs");
    ok &= Write(Unanimated(), folder, "unanimated");
    ok &= Write(Bare(true), folder, "bare");
    ok &= Write(Bare(false), folder, "bare unanimated");
    ok &= WriteSkinned(fixture::pieces::PiecesSampleModel(), folder, "sample12");
    ok &= WriteSkinned(fixture::pieces::PiecesSampleModel(), folder, "sample12 coarse", 1);
    ok &= WriteSkinned(skinned_fixture::MendedSample(), folder, "mended12");
    ok &= WriteSkinned(skinned_fixture::TurnedBinds(), folder, "turned12");
    return ok ? 0 : 1;
}
