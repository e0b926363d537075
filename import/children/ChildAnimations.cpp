#include "import/children/ChildAnimations.h"

#include <vector>

namespace
{

// The translation the model's binding block gives an animation of the child; none when the
// block does not list the name.
Vec3 BindingTranslation(const AbcLaterModel& model, std::size_t entry, const AbcString& name)
{
    if (entry >= model.m_animBindings.size())
        return {};
    for (const AbcLaterAnimBinding& binding : model.m_animBindings[entry])
    {
        if (binding.animation.text.Bytes() == name.text.Bytes())
            return binding.translation;
    }
    return {};
}

// The root is node 0, whose track comes first: its keys' positions are in the model's space.
void MoveRoot(AbcLaterAnimation& animation, const Vec3& by)
{
    for (std::size_t k = 0; k < animation.keys.size(); ++k)
    {
        Vec3& p = animation.transforms[k].position;
        p = {p.x + by.x, p.y + by.y, p.z + by.z};
    }
}

} // namespace

void TakeChildAnimations(AbcLaterModel& model, AbcLaterModel& child, ChildModelRecord& record,
                         std::set<std::string>& taken, std::vector<ChildModelWarning>& warnings)
{
    std::vector<std::size_t> chosen;
    std::vector<ChildModelWarning> leftOut;
    std::set<std::string> names = taken;
    for (std::size_t a = 0; a < child.m_animations.size(); ++a)
    {
        std::string name(child.m_animations[a].name.text.Bytes());
        if (!names.insert(name).second)
            leftOut.push_back({ChildModelWarning::Kind::NameTaken, record.entry, std::move(name)});
        else
            chosen.push_back(a);
    }
    warnings.reserve(warnings.size() + leftOut.size());
    model.m_animations.reserve(model.m_animations.size() + chosen.size());
    // Nothing below allocates, so the model takes all of the child's animations or none.
    record.firstAnimation = model.m_animations.size();
    record.animations = chosen.size();
    for (const std::size_t a : chosen)
    {
        AbcLaterAnimation& animation = child.m_animations[a];
        MoveRoot(animation, BindingTranslation(model, record.entry, animation.name));
        model.m_animations.push_back(std::move(animation));
    }
    for (ChildModelWarning& warning : leftOut)
        warnings.push_back(std::move(warning));
    taken.swap(names);
}
