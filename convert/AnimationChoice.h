// Which animations an output takes, the same for every layout and every output: those named, in
// the order named, or every one that has keys.
#ifndef VORNICK_CONVERT_ANIMATIONCHOICE_H
#define VORNICK_CONVERT_ANIMATIONCHOICE_H

#include <cstddef>
#include <string>
#include <vector>

// One animation as the choice sees it: its name as the file's bytes, and how many keys it has.
struct AnimationEntry
{
    std::string name;
    std::size_t keys = 0;
};

struct AnimationChoice
{
    enum class Problem
    {
        None,
        NoSuchName, // `name` names no animation of the file
        NoKeys,     // the animation `animation`, named, has no key
    };

    std::vector<std::size_t> chosen;
    // With no names: the animations left out for having no key.
    std::vector<std::size_t> withoutKeys;
    Problem problem = Problem::None;
    std::string name;
    std::size_t animation = 0;
};

// A name matches an animation by the file's bytes or by their UTF-8 form; one named twice is taken
// once, and the first problem ends the choice.
AnimationChoice ChooseAnimations(const std::vector<AnimationEntry>& animations,
                                 const std::vector<std::string>& names);

// The words of a refused choice; `keyWord` is what the layout calls a key ("keyframe", "key").
std::string AnimationChoiceProblem(const std::vector<AnimationEntry>& animations,
                                   const AnimationChoice& choice, const std::string& keyWord);

#endif
