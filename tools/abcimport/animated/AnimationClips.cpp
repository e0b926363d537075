/*
 * Prepares animation clips for a glTF document: which ones to write, under what names, and at what
 * key times. NameClipsApart needs the nodes, meshes, materials and clips to be in the document
 * already. AddKeyTimes stores the times that KeySeconds makes strictly increasing and can hand
 * them back, so that AddKeyStrings puts its texts at the very same times.
 */
#include "tools/abcimport/animated/AnimationClips.h"

#include "convert/IncreasingKeyTimes.h"
#include "tools/abcimport/output/ExportResult.h"
#include "tools/abcimport/output/NameText.h"

#include <cmath>
#include <set>

std::vector<std::size_t> ChooseAnimations(const std::vector<AnimationEntry>& animations,
                                          const std::vector<std::string>& names, AbcFamily family,
                                          Warnings& warnings)
{
    const AnimationChoice choice = ChooseAnimations(animations, names);
    const char* keyWord = family == AbcFamily::Geometry ? "keyframe" : "key";
    // The two-argument overload reports a problem in its result; here it becomes an exception,
    // worded with "keyframe" or "key" by family.
    if (choice.problem != AnimationChoice::Problem::None)
        throw CExportError(AnimationChoiceProblem(animations, choice, keyWord));
    for (const std::size_t a : choice.withoutKeys)
        warnings.push_back({WarningKind::AnimationLeftOut, animations[a].name,
                            static_cast<std::uint64_t>(family)});
    return choice.chosen;
}

namespace
{

// A reader that keys a node or mesh by name takes the name, or the name with "_node" or "_mesh"
// when that is taken.
void Reserve(const std::string& name, std::set<std::string>& taken)
{
    taken.insert(name);
    taken.insert(name + "_node");
    taken.insert(name + "_mesh");
}

} // namespace

void NameClipsApart(gltf::Document& document, Warnings& warnings)
{
    std::set<std::string> taken;
    for (const gltf::Node& node : document.nodes)
        Reserve(node.name, taken);
    for (const gltf::Mesh& mesh : document.meshes)
        Reserve(mesh.name, taken);
    for (const gltf::Material& material : document.materials)
        Reserve(material.name, taken);
    // Clips give way to names already reserved and to earlier clips. With a node "walk", two clips
    // "walk" become "walk (2)" and "walk (3)"; a nameless clip becomes "animation" if that is
    // free.
    for (gltf::Animation& clip : document.animations)
    {
        const std::string name = clip.name;
        std::string unique = name.empty() ? "animation" : name;
        for (int n = 2; taken.count(unique); ++n)
            unique = (name.empty() ? "animation" : name) + " (" + std::to_string(n) + ")";
        taken.insert(unique);
        if (unique == name)
            continue;
        warnings.push_back({WarningKind::ClipRenamed, name, 0, 0, unique});
        clip.name = unique;
    }
}

std::vector<double> KeySeconds(std::span<const double> milliseconds, bool& adjusted)
{
    std::vector<double> seconds = IncreasingKeyTimes(milliseconds, adjusted);
    float previous = 0;
    for (std::size_t k = 0; k < seconds.size(); ++k)
    {
        auto time = static_cast<float>(seconds[k] / 1000);
        // Far from zero, single precision cannot tell 1 ms apart.
        if (k > 0 && !(time > previous))
        {
            // Times of 40000 s and 40000.001 s both round to 40000 as floats, so the second moves
            // to the next float, about 40000.004.
            adjusted = true;
            time = std::nextafter(previous, INFINITY);
        }
        // Holds the time as written, so in a run of colliding keys each one moves a step past the
        // one before.
        previous = time;
        // The value is already rounded to single precision, so the later casts back to float
        // change nothing.
        seconds[k] = time;
    }
    return seconds;
}

int AddKeyTimes(gltf::Document& document, std::span<const double> milliseconds,
                const std::string& name, AbcFamily family, Warnings& warnings,
                std::vector<double>* secondsWritten)
{
    bool adjusted = false;
    const std::vector<double> seconds = KeySeconds(milliseconds, adjusted);
    // A caller that needs no times passes null.
    if (secondsWritten)
        *secondsWritten = seconds;
    if (adjusted)
        warnings.push_back(
            {WarningKind::ClipTimesAdjusted, name, static_cast<std::uint64_t>(family)});
    // The view spans what is put between BeginView and EndView, so nothing else may be written to
    // the document in between.
    const std::size_t begin = document.BeginView();
    for (const double time : seconds)
        document.Put(static_cast<float>(time));
    return document.AddFloatAccessor(document.EndView(begin, gltf::BufferTarget::kNone),
                                     seconds.size(), gltf::AccessorType::kScalar, true);
}

void AddKeyStrings(gltf::Animation& clip, std::span<const double> seconds,
                   const std::vector<std::string>& texts)
{
    // Text k belongs to key k, and the shorter list ends the pairing. Empty texts add no entry.
    for (std::size_t k = 0; k < texts.size() && k < seconds.size(); ++k)
    {
        if (!texts[k].empty())
            clip.keyStrings.push_back({static_cast<float>(seconds[k]), BytesToUtf8(texts[k])});
    }
}
