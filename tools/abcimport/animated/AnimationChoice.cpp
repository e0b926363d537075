/*
 * Picks the animations to export, as indices into the file's list. With names given, they come in
 * the order named, and an unknown name or an animation without keys throws. Without names, all
 * that have keys are taken in file order, and the others are only warned about.
 */
#include "tools/abcimport/animated/AnimationChoice.h"

#include "abc/AbcMessageText.h"
#include "tools/abcimport/export/ExportCheck.h"
#include "tools/abcimport/text/NameText.h"

#include <algorithm>

namespace
{

// Accepts the raw bytes of the file or their UTF-8 form, since a wanted name may come in either.
bool NameMatches(const AnimationEntry& animation, const std::string& wanted)
{
    return animation.name == wanted || BytesToUtf8(animation.name) == wanted;
}

std::string Quoted(const AnimationEntry& animation)
{
    return "\"" + EscapedBytes(animation.name) + "\"";
}

// The first animation of the name; throws when the file has none of it or it has no key.
std::size_t FindAnimation(const std::vector<AnimationEntry>& animations, const std::string& name,
                          const std::string& keyWord)
{
    // The first match decides: if it has no keys this throws, even when a later animation of the
    // same name has some.
    for (std::size_t a = 0; a < animations.size(); ++a)
    {
        if (!NameMatches(animations[a], name))
            continue;
        if (animations[a].keys == 0)
            throw ExportError("the animation " + Quoted(animations[a]) + " has no " + keyWord);
        return a;
    }
    // Lists what could have been asked for, such as "(it has: walk, run)".
    std::string known;
    for (const AnimationEntry& animation : animations)
        known += (known.empty() ? "" : ", ") + EscapedBytes(animation.name);
    throw ExportError("the file has no animation named \"" + name + "\"" +
                      (known.empty() ? " (it has none)" : " (it has: " + known + ")"));
}

} // namespace

std::vector<std::size_t> ChooseAnimations(const std::vector<AnimationEntry>& animations,
                                          const std::vector<std::string>& names,
                                          const std::string& keyWord,
                                          std::vector<std::string>& warnings)
{
    std::vector<std::size_t> chosen;
    for (const std::string& name : names)
    {
        // A name given twice is written once.
        const std::size_t a = FindAnimation(animations, name, keyWord);
        // Indices are compared and not names, so the byte form and the UTF-8 form of one name also
        // count as the same animation.
        if (std::find(chosen.begin(), chosen.end(), a) == chosen.end())
            chosen.push_back(a);
    }
    if (!names.empty())
        return chosen;
    for (std::size_t a = 0; a < animations.size(); ++a)
    {
        if (animations[a].keys == 0)
            warnings.push_back("the animation " + Quoted(animations[a]) + " has no " + keyWord +
                               " and is left out");
        else
            chosen.push_back(a);
    }
    return chosen;
}
