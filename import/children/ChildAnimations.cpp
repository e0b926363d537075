#include "import/children/ChildAnimations.h"

#include <cmath>
#include <vector>

namespace
{

// The translation the model's binding block gives an animation of the child; none when the
// block does not list the name.
Vec3 BindingTranslation(const CAbcPiecesModel& model, std::size_t entry, const AbcString& name)
{
    if (entry >= model.m_animBindings.size())
        return {};
    for (const AbcPiecesAnimBinding& binding : model.m_animBindings[entry])
    {
        if (binding.animation.text.Bytes() == name.text.Bytes())
            return binding.translation;
    }
    return {};
}

// The root is node 0, whose track comes first: its keys' positions are in the model's space.
void MoveRoot(AbcPiecesAnimation& animation, const Vec3& by)
{
    for (std::size_t k = 0; k < animation.keys.size(); ++k)
    {
        Vec3& p = animation.transforms[k].position;
        p = {p.x + by.x, p.y + by.y, p.z + by.z};
    }
}

bool AllFinite(const AbcPiecesAnimation& animation)
{
    for (const AbcTransform& t : animation.transforms)
    {
        for (const float value : {t.position.x, t.position.y, t.position.z, t.rotation.x,
                                  t.rotation.y, t.rotation.z, t.rotation.w})
        {
            if (!std::isfinite(value))
                return false;
        }
    }
    return true;
}

} // namespace

void TakeChildAnimations(CAbcPiecesModel& model, CAbcPiecesModel& child, ChildModelRecord& record,
                         std::set<std::string>& taken, Warnings& warnings)
{
    std::vector<std::size_t> chosen;
    Warnings leftOut;
    std::set<std::string> names = taken;
    for (std::size_t a = 0; a < child.m_animations.size(); ++a)
    {
        AbcPiecesAnimation& animation = child.m_animations[a];
        std::string name(animation.name.text.Bytes());
        if (names.count(name) != 0)
        {
            leftOut.push_back(
                {WarningKind::ChildAnimationNameTaken, std::move(name), record.entry});
            continue;
        }
        MoveRoot(animation, BindingTranslation(model, record.entry, animation.name));
        // The model's own export would refuse such a key; a child's is left out instead, so that
        // the file's conversion never fails for a child.
        if (!AllFinite(animation))
        {
            leftOut.push_back(
                {WarningKind::ChildAnimationNotFinite, std::move(name), record.entry});
            continue;
        }
        names.insert(std::move(name));
        chosen.push_back(a);
    }
    warnings.reserve(warnings.size() + leftOut.size());
    model.m_animations.reserve(model.m_animations.size() + chosen.size());
    // Nothing below allocates, so the model takes all of the child's animations or none.
    record.firstAnimation = model.m_animations.size();
    record.animations = chosen.size();
    for (const std::size_t a : chosen)
        model.m_animations.push_back(std::move(child.m_animations[a]));
    for (Warning& warning : leftOut)
        warnings.push_back(std::move(warning));
    taken.swap(names);
}
