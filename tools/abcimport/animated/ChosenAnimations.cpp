/*
 * Turns the outcome of the two-argument ChooseAnimations into this tool's terms: a problem becomes
 * a CExportError, and each animation passed over for want of keys becomes a warning.
 */
#include "tools/abcimport/animated/ChosenAnimations.h"

#include "tools/abcimport/output/ExportCheck.h"

std::vector<std::size_t> ChooseAnimations(const std::vector<AnimationEntry>& animations,
                                          const std::vector<std::string>& names, AbcFamily family,
                                          Warnings& warnings)
{
    const AnimationChoice choice = ChooseAnimations(animations, names);
    const char* keyWord = family == AbcFamily::Geometry ? "keyframe" : "key";
    // Tested before any warning is added, so a refused choice leaves `warnings` as it was.
    if (choice.problem != AnimationChoice::Problem::None)
        throw CExportError(AnimationChoiceProblem(animations, choice, keyWord));
    for (const std::size_t a : choice.withoutKeys)
        warnings.push_back({WarningKind::AnimationLeftOut, animations[a].name,
                            static_cast<std::uint64_t>(family)});
    return choice.chosen;
}
