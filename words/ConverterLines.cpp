/*
 * Turns warnings, child model records and import outcomes into English text. WarningLine picks a
 * sentence by the warning's kind and fills it from the subject, element, count and detail, whose
 * meaning changes with the kind. ChildModelWarningLines joins two sources: the children that were
 * left out, worded by ChildModelFateText over LeftOutText, and the warnings, for which it hands
 * the outcome on so that a child can be named instead of numbered. No state is kept between calls;
 * the text depends on the arguments alone.
 */
#include "words/ConverterLines.h"

#include "abc/AbcFamily.h"
#include "abc/AbcMessageText.h"
#include "words/ImportRefusal.h"

namespace
{

// For names held as stored bytes, which are escaped before the quotes go round them. Names that
// are already UTF-8 are quoted in the sentence itself instead.
std::string Quoted(const std::string& bytes)
{
    return "\"" + EscapedBytes(bytes) + "\"";
}

std::string Animations(std::size_t count)
{
    // Only 1 takes the singular, so 0 reads "0 animations".
    return std::to_string(count) + (count == 1 ? " animation" : " animations");
}

std::string Mips(std::uint64_t count)
{
    return std::to_string(count) + (count == 1 ? " mip" : " mips");
}

// Gives the reason alone; the caller puts "left out: " before it. What `detail` holds depends on
// the fate: the place searched for Missing, the earlier child for AlreadyRead, the difference for
// OtherTree, and the problem met for Unreadable, Damaged and UnsupportedVersion.
std::string LeftOutText(const ChildModelRecord& r)
{
    switch (r.fate)
    {
    case ChildModelFate::NoFileName:
        return "the name ends in no file name";
    case ChildModelFate::Missing:
        return "no file " + Quoted(r.lookedFor) + " in " + r.detail;
    case ChildModelFate::TheModelItself:
        return "it names the model itself";
    case ChildModelFate::AlreadyRead:
        return "the same file as an earlier child model, " + r.detail;
    case ChildModelFate::Unreadable:
        // With no path there is nothing to put before the colon, so the problem stands alone.
        return r.path.empty() ? r.detail : r.path + ": " + r.detail;
    case ChildModelFate::Damaged:
        return "damaged file " + r.path + ": " + r.detail;
    case ChildModelFate::UnsupportedVersion:
        return r.path + ": " + r.detail;
    case ChildModelFate::OtherFamily:
        return r.path + " is a version-6 model, which has no skeleton of pieces";
    case ChildModelFate::OtherTree:
        return "the node tree of " + r.path + " differs: " + r.detail;
    case ChildModelFate::OutOfMemory:
        return "out of memory while reading it";
    // Neither of these is a reason for leaving a child out; ChildModelFateText answers both before
    // it calls here. They are listed to keep the switch free of a default, and end in the empty
    // return.
    case ChildModelFate::Taken:
    case ChildModelFate::NotLookedFor:
        break;
    }
    return {};
}

// Matches the entry number kept in the record, not the record's place in the list; the first match
// wins, and null means that no record has the entry. The pointer leads into `outcome`, so it must
// not outlive it.
const ChildModelRecord* RecordOf(const ChildModelsOutcome& outcome, std::size_t entry)
{
    for (const ChildModelRecord& record : outcome.children)
    {
        if (record.entry == entry)
            return &record;
    }
    return nullptr;
}

// As the import names its materials: the first of them "Texture", the others counted on.
std::string MaterialName(std::uint64_t material)
{
    // The number shown is the index plus one: index 0 gives "Texture", 1 gives "Texture 2", 2
    // gives "Texture 3". "Texture 1" never appears.
    return material == 0 ? std::string("Texture") : "Texture " + std::to_string(material + 1);
}

// Uses the stored file name when `children` is given and holds the entry, else the number: element
// 2 without a record reads "child model 2".
std::string ChildName(const Warning& warning, const ChildModelsOutcome* children)
{
    const ChildModelRecord* record = children ? RecordOf(*children, warning.element) : nullptr;
    return "child model " + (record ? Quoted(record->fileName) : std::to_string(warning.element));
}

// Takes the old name, not the new one, because the old one shows why a change was needed: it was
// either empty or used already.
std::string Renamed(const std::string& name)
{
    return name.empty() ? " (no name)" : " (a name used before)";
}

} // namespace

std::string WarningLine(const Warning& warning, const ChildModelsOutcome* children)
{
    // Made ready for all kinds, though a case uses only some of them. `subject` is already escaped
    // and quoted here, so a case that needs the bare words goes back to warning.subject.
    const std::string subject = Quoted(warning.subject);
    const std::string count = std::to_string(warning.count);
    const std::string element = std::to_string(warning.element);
    // Holds a meaning only for AnimationLeftOut and ClipTimesAdjusted, whose element is a family.
    // For other kinds the element is an index, a line or the like that may equal Geometry by
    // chance, so no other case should use this flag.
    const bool geometry = warning.element == static_cast<std::uint64_t>(AbcFamily::Geometry);
    switch (warning.kind)
    {
    case WarningKind::AnimationWithoutKeys:
        return "the animation " + subject + " has no key and is left off the timeline";
    case WarningKind::NoJointFunctions:
        return "the model library has no joint functions; the meshes are imported without joints";
    case WarningKind::TooManyJoints:
        return "the model has " + count +
               " nodes, more than the modeller's 128 joints; the meshes are imported without "
               "joints";
    case WarningKind::UnusableJointTransform:
        return "the node " + subject +
               " has a bind matrix or a key that is not a finite, invertible transform; the "
               "meshes are imported without joints";
    case WarningKind::JointNamesChanged:
        return count + " joint names were cut to 31 bytes or made unique";
    case WarningKind::KeyTimesAdjusted:
        return "the key times of the animation " + subject +
               " do not increase; each is made at least 1 ms later than the one before";
    case WarningKind::JointMotionLeftOut:
        // The subject may speak of several nodes at once, so it is escaped but not put in one pair
        // of quotes.
        return "the vertex frames, vertex scale or offset of " + count +
               " nodes are not in the joints' motion: " + EscapedBytes(warning.subject);
    case WarningKind::ChildAnimationNameTaken:
        return ChildName(warning, children) + ": its animation " + subject +
               " is left out: the model has one of that name already";
    case WarningKind::ChildAnimationNotFinite:
        return ChildName(warning, children) + ": its animation " + subject +
               " is left out: a key holds a value that is not a finite number";
    case WarningKind::ChildModelIdDiffers:
    {
        // Here `count` is the child's own id and not a quantity. The id that the model names is
        // not in the warning; it comes from the child's record, and reads 0 when there is none.
        const ChildModelRecord* record = children ? RecordOf(*children, warning.element) : nullptr;
        return ChildName(warning, children) + ": its own id is " + count + ", the model names id " +
               std::to_string(record ? record->id : 0) + ": perhaps another revision of the file";
    }
    case WarningKind::TextureIndexWithoutTexture:
        // `count` is the material's index here: element 3 with count 1 speaks of texture index 3
        // and the material "Texture 2".
        return "texture index " + element +
               " is in use, but no --texture gives it: the material \"" +
               MaterialName(warning.count) + "\" stays plain";
    case WarningKind::TextureUnused:
        return "--texture " + warning.subject + " gives texture index " + element +
               ", which no piece uses: it is left out";
    case WarningKind::SkinUnreadable:
        return "the skin " + warning.subject + " cannot be read (" + warning.detail +
               "): the model is converted untextured";
    case WarningKind::NamesShortened:
        return count + " names were cut to the file's 31 bytes (texture names to 127) or made "
                       "unique";
    case WarningKind::AnimationLeftOut:
        // Only the word for a key depends on the family: "keyframe" for Geometry, "key" otherwise.
        return "the animation " + subject + " has no " + (geometry ? "keyframe" : "key") +
               " and is left out";
    case WarningKind::NodeRenamed:
        return "a node named " + subject + Renamed(warning.subject) + " is written as " +
               Quoted(warning.detail);
    case WarningKind::SkinPartRenamed:
        // Both names are UTF-8 as written, not stored bytes, so they go in unescaped, unlike those
        // of NodeRenamed above.
        return "a node named \"" + warning.subject + "\"" + Renamed(warning.subject) +
               " is written as \"" + warning.detail + "\"";
    case WarningKind::NodeSharesIndex:
        return "node " + subject + " shares its index " + element + " with node " +
               Quoted(warning.detail) + ", which alone keeps its triangles";
    case WarningKind::NodeScaleNotApplied:
        return "node " + subject +
               " scales and offsets its vertices, which this export does not apply; at rest it "
               "differs from the static export";
    case WarningKind::ClipRenamed:
        // Does not use Renamed: an animation's new name may be due to a node, mesh or material as
        // well as to an earlier animation, and the reason given has to say so.
        return "the animation \"" + warning.subject + "\" is written as \"" + warning.detail +
               "\"" +
               (warning.subject.empty()
                    ? " (it has no name)"
                    : " (a node, mesh, material or earlier animation has that name)");
    case WarningKind::ClipTimesAdjusted:
        // A Geometry animation's name comes as stored and needs escaping; the later versions' name
        // comes as written and goes in as it is. The quotes belong to the sentence, so Quoted
        // would double them.
        return "the keyframe times of the animation \"" +
               (geometry ? EscapedBytes(warning.subject) : warning.subject) +
               "\" do not increase; each is made at least 1 ms later than the one before";
    case WarningKind::WeightsCut:
        return count + " vertices have more than four weights; each keeps its four largest, "
                       "scaled to sum to 1";
    case WarningKind::VerticesWithoutBias:
        return count + " vertices have no positive bias; each follows the first node it names";
    case WarningKind::UnknownLtaNode:
        return "line " + element + ": a node (" + warning.subject +
               " ...) of a kind the reader does not know is skipped";
    case WarningKind::LtaTextureIndicesUnused:
        // `count` leaves the first index out: a shape with 4 indices reads "3 more".
        return "line " + element + ": the shape " + subject + " has more than one texture index (" +
               count + " more); only the first is kept, the model has a place for one";
    case WarningKind::LtaShapeUnused:
        return "line " + element + ": the shape " + subject +
               " is in no lod group, so no piece takes it; it is left out";
    case WarningKind::LeftOutOfLta:
        // The subject is a kind of item and not a name from the file, hence no quotes.
        return "LTA cannot give back the model's " + warning.subject + " (" + count +
               " differ); the LTA file leaves them out";
    case WarningKind::WrittenStatic:
        return "the model has no triangle and no animation to write; it is written as the "
               "static export, its empty nodes side by side";
    case WarningKind::MorphTargetsLeftOut:
        return "." + warning.subject + " cannot carry vertex frames: those of " + count +
               " meshes are left out; the nodes' motion is written";
    case WarningKind::CoarserLodTaken:
        return "no level of detail " + element + ": level " + count +
               ", the coarsest the file has, is written";
    case WarningKind::CarriedModelUnreadable:
        return "the \"LithTech ABC model:\" block of the model comment (line " + element +
               ") cannot be read; the settings it carries are left at their defaults";
    case WarningKind::SocketNodeGone:
        return "the socket " + Quoted(warning.subject) +
               " is left out: the joint it hangs on is no longer there";
    case WarningKind::CommandNodeGone:
        return "the command string names " + Quoted(warning.subject) +
               ", which is no longer a joint of the model";
    case WarningKind::CarriedNodesGone:
        // Noun and verb both follow the count: 1 gives "1 joint ... is", 2 gives "2 joints ...
        // are".
        return count + (warning.count == 1 ? " joint" : " joints") +
               " of the file the model was imported from " + (warning.count == 1 ? "is" : "are") +
               " no longer there; what the file said of them is left out";
    case WarningKind::CarriedPiecesGone:
        return "what the file the model was imported from said of " + count +
               " meshes or materials is left out: they are no longer in the model";
    case WarningKind::LodsLeftOut:
        return "the file's " + count +
               (warning.count == 1 ? " coarser level of detail was"
                                   : " coarser levels of detail were") +
               " not imported; only the most detailed is written";
    case WarningKind::NoCommentReader:
        return "the model comment cannot be read; the animations' names and the carried "
               "settings are left at their defaults";
    case WarningKind::DtxMipCountCut:
        // `element` is what the new texture stores and `count` what the texture it is written like
        // has: 1 and 4 read "stores 1 mip, not the 4 of" that texture.
        return "the texture stores " + Mips(warning.element) + ", not the " + count + " of " +
               warning.subject + ": its size allows no more";
    case WarningKind::DtxMipsToUseCut:
        return "the engine is to use " + Mips(warning.element) + " of the texture, not the " +
               count + " of " + warning.subject + ": it stores no more";
    case WarningKind::DtxAlphaCutToOneBit:
        // Alpha 0 and 255 fit one bit exactly, so they are not counted. Of the rest, 127 turns
        // transparent and 128 opaque.
        return count + " texels have an alpha from 1 to 254, which DXT1 does not hold: each is "
                       "written opaque from 128 up, transparent below";
    }
    // Reached only by a value that no case takes. Without a default, a compiler can point out a
    // kind that lacks its case.
    return {};
}

std::string ExportRefusalLine(const std::string& path, const std::string& problem)
{
    // `problem` stands between a colon and a semicolon, so it reads well only as a phrase without
    // a closing full stop.
    return "Cannot export the model of " + path + ": " + problem + "; nothing was written";
}

std::string ChildModelFateText(const ChildModelRecord& record)
{
    // Taken and NotLookedFor must be answered before the last line: LeftOutText has no words for
    // them, and "left out: " would stand there with nothing after it.
    if (record.fate == ChildModelFate::Taken)
        return "found as " + record.path + ", " + Animations(record.animations) + " taken";
    if (record.fate == ChildModelFate::NotLookedFor)
        return "not looked for";
    return "left out: " + LeftOutText(record);
}

// The words are string literals, so the caller frees nothing and may keep the pointer. Scripts
// read them, so a changed word changes what those scripts see. A value outside the enum gives an
// empty string, not null.
const char* ChildModelFateName(ChildModelFate fate)
{
    switch (fate)
    {
    case ChildModelFate::Taken:
        return "taken";
    case ChildModelFate::NotLookedFor:
        return "not looked for";
    case ChildModelFate::NoFileName:
        return "no file name";
    case ChildModelFate::Missing:
        return "missing";
    case ChildModelFate::TheModelItself:
        return "the model itself";
    case ChildModelFate::AlreadyRead:
        return "already read";
    case ChildModelFate::Unreadable:
        return "unreadable";
    case ChildModelFate::Damaged:
        return "damaged";
    case ChildModelFate::UnsupportedVersion:
        return "unsupported version";
    case ChildModelFate::OtherFamily:
        return "other family";
    case ChildModelFate::OtherTree:
        return "other tree";
    case ChildModelFate::OutOfMemory:
        return "out of memory";
    }
    return "";
}

std::vector<std::string> ChildModelWarningLines(const ChildModelsOutcome& outcome)
{
    std::vector<std::string> lines;
    for (const ChildModelRecord& record : outcome.children)
    {
        // A child that was not looked for is no cause for a warning. The name is added here
        // because ChildModelFateText speaks of the fate alone.
        if (!record.Taken() && record.fate != ChildModelFate::NotLookedFor)
            lines.push_back("child model " + Quoted(record.fileName) + " " +
                            ChildModelFateText(record));
    }
    // These come after the lines for children left out, in their own order. Without the outcome,
    // WarningLine would give entry numbers for names and 0 for the id the model names.
    for (const Warning& warning : outcome.warnings)
        lines.push_back(WarningLine(warning, &outcome));
    return lines;
}

std::string ImportRefusalLine(const ImportOutcome& outcome)
{
    // Empty for an import that went through; the addition below needs CannotOpen, so the line then
    // stays empty.
    std::string line = ImportMessage(outcome);
    // The modeller's box names the file alone; a terminal has room for why.
    if (outcome.status == ImportStatus::CannotOpen && !outcome.readProblem.empty())
        line += ": " + outcome.readProblem;
    return line;
}
