/*
 * Answers ahead of time whether joints or a skinned export could be made, by running the same
 * planning and checking steps and keeping only the reason for a failure. Both questions consider
 * the animations picked by WithKeys, and both give an empty answer for an input that was not
 * imported, whose refusal is reported elsewhere.
 */
#include "tools/abcimport/info/JointsVerdict.h"

#include "convert/AnimationChoice.h"
#include "convert/joints/JointBuilder.h"
#include "tools/abcimport/animated/PiecesClips.h"
#include "tools/abcimport/animated/PiecesSkeleton.h"
#include "tools/abcimport/output/ExportResult.h"
#include "tools/abcimport/output/NameText.h"
#include "words/ConverterLines.h"

namespace
{

// Returns positions in the given list, not names; the entries are added in its order so that the
// positions hold for both.
template <typename Animations> std::vector<std::size_t> WithKeys(const Animations& animations)
{
    std::vector<AnimationEntry> entries;
    for (const auto& animation : animations)
    {
        // The two model kinds store their key count differently. The branch that does not fit is
        // discarded at compile time, so neither type needs the other's member.
        if constexpr (requires { animation.keyFrameCount; })
            entries.push_back({animation.name.text.GetString(), animation.keyFrameCount});
        else
            entries.push_back({animation.name.text.GetString(), animation.keys.size()});
    }
    return ChooseAnimations(entries, {}).chosen;
}

// The warnings that leave every joint out, in the import's words.
std::string LeftOut(const JointPlan& plan)
{
    // The first warning of a matching kind decides; other warnings do not explain missing joints
    // and are skipped.
    for (const Warning& warning : plan.warnings)
    {
        if (warning.kind == WarningKind::UnusableJointTransform ||
            warning.kind == WarningKind::TooManyJoints)
            return WarningLine(warning);
    }
    return "the joints are left out";
}

} // namespace

std::string JointsProblem(const LoadedInput& input)
{
    if (!input.Imported())
        return {};
    JointPlan plan;
    if (const CAbcModel* model = GeometryModel(input))
        plan = PlanGeometryJoints(*model, WithKeys(model->m_animations));
    else if (const CAbcPiecesModel* pieces = PiecesModel(input))
        plan = PlanPiecesJoints(*pieces, input.lod, WithKeys(pieces->m_animations));
    else
        return {};
    return plan.joints ? std::string() : LeftOut(plan);
}

std::string SkinnedProblem(const LoadedInput& input)
{
    const CAbcPiecesModel* model = PiecesModel(input);
    if (!input.Imported() || !model)
        return {};
    std::vector<std::string> names;
    // Kept in node order, one name per node.
    for (const AbcPiecesNode& node : model->m_nodes)
        names.push_back(BytesToUtf8(node.name.text.GetString()));
    try
    {
        // The skeleton itself is discarded: only whether building it throws matters. It comes
        // before the keys, so a problem there is the one reported.
        BuildSkeleton(*model, names);
        for (const std::size_t a : WithKeys(model->m_animations))
            CheckKeysFinite(model->m_animations[a], names);
    }
    catch (const CExportError& error)
    {
        // Only export errors become an answer; any other exception passes on to the caller.
        return error.what();
    }
    return {};
}
