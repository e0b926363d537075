/*
 * Picks the animations for the timeline and later adds joints, keys and weights to the host model.
 * Both ChooseTimeline overloads reduce their model to names and key counts and share Choose, and
 * both Add...Joints functions make a plan and share Add. What passes between the two halves is
 * `chosen`, a list of indices into the model's animations, so that list must not be reordered in
 * between. For a model of pieces the child models must already be joined and recorded in
 * `outcome`, because the plan's comment tells the file's own animations from theirs.
 */
#include "import/steps/JointSteps.h"

#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "convert/AnimationChoice.h"
#include "convert/joints/JointBuilder.h"
#include "convert/joints/JointPlanSteps.h"
#include "import/steps/CarriedBlock.h"

#include <algorithm>

namespace
{

// `chosen` is set only on success; a refusal leaves it as it was and puts the status and the
// wording in `outcome`. `keyWord` is what the message calls a key in this family.
bool Choose(const std::vector<AnimationEntry>& entries, const char* keyWord,
            const ImportOptions& options, ImportOutcome& outcome, std::vector<std::size_t>& chosen)
{
    const AnimationChoice choice = ChooseAnimations(entries, options.animations);
    if (choice.problem != AnimationChoice::Problem::None)
    {
        outcome.status = choice.problem == AnimationChoice::Problem::NoKeys
                             ? ImportStatus::AnimationWithoutKeys
                             : ImportStatus::NoSuchAnimation;
        outcome.animationProblem = AnimationChoiceProblem(entries, choice, keyWord);
        return false;
    }
    // Being left out for want of keys is only a warning here; the choice as a whole still stands.
    for (const std::size_t a : choice.withoutKeys)
        outcome.warnings.push_back({WarningKind::AnimationWithoutKeys, entries[a].name});
    chosen = choice.chosen;
    return true;
}

// Without a table the modeller is taken to have none of the joint functions.
void Add(const JointPlan& plan, const ImportOptions& options, msModel* hostModel,
         ImportOutcome& outcome)
{
    const msJointFunctions none{};
    const msJointFunctions& functions = options.jointFunctions ? *options.jointFunctions : none;
    for (Warning& warning : AddJoints(hostModel, plan, functions))
        outcome.warnings.push_back(std::move(warning));
}

} // namespace

bool ChooseTimeline(const CAbcModel& model, const ImportOptions& options, ImportOutcome& outcome,
                    std::vector<std::size_t>& chosen)
{
    // Entries are made in the model's order, one per animation, so an entry's index is also the
    // animation's index.
    std::vector<AnimationEntry> entries;
    for (const AbcAnimation& animation : model.m_animations)
        entries.push_back({animation.name.text.GetString(), animation.keyFrameCount});
    return Choose(entries, "keyframe", options, outcome, chosen);
}

bool ChooseTimeline(const CAbcPiecesModel& model, const ImportOptions& options,
                    ImportOutcome& outcome, std::vector<std::size_t>& chosen)
{
    std::vector<AnimationEntry> entries;
    for (const AbcPiecesAnimation& animation : model.m_animations)
        entries.push_back({animation.name.text.GetString(), animation.keys.size()});
    return Choose(entries, "key", options, outcome, chosen);
}

void AddGeometryJoints(const CAbcModel& model, const std::vector<std::size_t>& chosen,
                       const ImportOptions& options, msModel* hostModel, ImportOutcome& outcome)
{
    Add(PlanGeometryJoints(model, chosen), options, hostModel, outcome);
}

void AddPiecesJoints(const CAbcPiecesModel& model, const std::vector<std::size_t>& chosen,
                     const ImportOptions& options, msModel* hostModel, ImportOutcome& outcome)
{
    JointPlan plan = PlanPiecesJoints(model, options.lod, chosen);
    if (plan.joints)
    {
        // The child models' animations were joined after the file's own.
        std::size_t fileAnimations = model.m_animations.size();
        // The lowest start among the joined children is where the file's own animations end. With
        // 5 animations and children starting at 3 and 4, the result is 3. Children that gave
        // nothing are passed over, since their start may still be the initial 0 and would bring
        // the count down to 0.
        for (const ChildModelRecord& child : outcome.childModels.children)
            if (child.Taken() && child.animations > 0)
                fileAnimations = std::min(fileAnimations, child.firstAnimation);
        // Counts the chosen animations that lie below that limit: with a limit of 3, a choice of
        // 0, 2 and 4 gives 2.
        const auto own = static_cast<std::size_t>(std::count_if(
            chosen.begin(), chosen.end(), [&](std::size_t a) { return a < fileAnimations; }));
        plan.comment += std::string(kCommentLineEnd) + kCarriedBlockLine + kCommentLineEnd +
                        CarriedModelBlock(model, options.lod, own, fileAnimations);
    }
    Add(plan, options, hostModel, outcome);
}
