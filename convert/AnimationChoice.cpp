/*
 * Resolves requested animation names to indices into the file's list, or takes every animation
 * with keys when no names are given. The first name that cannot be used ends the search and is
 * recorded in the choice, so `problem` has to be checked before `chosen` is used. The second
 * function turns that record into a message.
 */
#include "convert/AnimationChoice.h"

#include "abc/AbcMessageText.h"

#include <algorithm>

AnimationChoice ChooseAnimations(const std::vector<AnimationEntry>& animations,
                                 const std::vector<std::string>& names)
{
    AnimationChoice choice;
    for (const std::string& name : names)
    {
        // A name matches as raw bytes or in its UTF-8 form; of several animations with the same
        // name the first is taken.
        const auto found =
            std::find_if(animations.begin(), animations.end(),
                         [&](const AnimationEntry& animation)
                         { return animation.name == name || BytesToUtf8(animation.name) == name; });
        if (found == animations.end())
        {
            choice.problem = AnimationChoice::Problem::NoSuchName;
            choice.name = name;
            return choice;
        }
        const auto a = static_cast<std::size_t>(found - animations.begin());
        if (found->keys == 0)
        {
            choice.problem = AnimationChoice::Problem::NoKeys;
            choice.animation = a;
            return choice;
        }
        // Indices keep the order of the names, and repeats are dropped: with walk at 0 and run at
        // 1, asking for run, walk, run gives 1, 0.
        if (std::find(choice.chosen.begin(), choice.chosen.end(), a) == choice.chosen.end())
            choice.chosen.push_back(a);
    }
    // Only without names are animations lacking keys set aside quietly; one asked for by name is a
    // problem above.
    if (!names.empty())
        return choice;
    for (std::size_t a = 0; a < animations.size(); ++a)
        (animations[a].keys == 0 ? choice.withoutKeys : choice.chosen).push_back(a);
    return choice;
}

std::string AnimationChoiceProblem(const std::vector<AnimationEntry>& animations,
                                   const AnimationChoice& choice, const std::string& keyWord)
{
    // Any other value falls through to the unknown-name text, so call this only for a choice that
    // has a problem, and with the same list, since `animation` indexes it.
    if (choice.problem == AnimationChoice::Problem::NoKeys)
        return "the animation \"" + EscapedBytes(animations[choice.animation].name) + "\" has no " +
               keyWord;
    std::string known;
    for (const AnimationEntry& animation : animations)
        known += (known.empty() ? "" : ", ") + EscapedBytes(animation.name);
    return "the file has no animation named \"" + choice.name + "\"" +
           (known.empty() ? " (it has none)" : " (it has: " + known + ")");
}
