#include "tools/abcimport/animated/ChosenAnimations.h"

#include "abc/AbcMessageText.h"
#include "tools/abcimport/output/ExportCheck.h"

std::vector<std::size_t> ChooseAnimations(const std::vector<AnimationEntry>& animations,
                                          const std::vector<std::string>& names,
                                          const std::string& keyWord,
                                          std::vector<std::string>& warnings)
{
    const AnimationChoice choice = ChooseAnimations(animations, names);
    if (choice.problem != AnimationChoice::Problem::None)
        throw CExportError(AnimationChoiceProblem(animations, choice, keyWord));
    for (const std::size_t a : choice.withoutKeys)
        warnings.push_back("the animation \"" + EscapedBytes(animations[a].name) + "\" has no " +
                           keyWord + " and is left out");
    return choice.chosen;
}
