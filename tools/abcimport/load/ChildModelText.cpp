/*
 * Puts into words what happened to each child model, for both report forms and for the warnings. A
 * fate becomes either a short fixed label or a sentence built from the record's path, detail and
 * counts. The warning lines reuse that sentence and add further ones for animations left out and
 * for ids that differ. The functions keep no state and only read the outcome they are given.
 */
#include "tools/abcimport/load/ChildModelText.h"

#include "abc/AbcMessageText.h"

namespace
{

std::string Quoted(const std::string& bytes)
{
    return "\"" + EscapedBytes(bytes) + "\"";
}

// Only 1 takes the singular, so none taken reads "0 animations".
std::string Animations(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " animation" : " animations");
}

// Gives the reason without the leading "left out: ". What detail holds depends on the fate: for
// Missing it is the place searched, for AlreadyRead it tells which earlier child model had the
// file, and elsewhere it is the explanation itself. Code that sets a fate must fill detail to suit
// the sentence here.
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
        // A file can be unreadable before any path is recorded; the detail then stands alone,
        // without a stray colon before it.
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
    // These two are no reasons for leaving a child out, and ChildModelFateText answers them before
    // it calls here. They are listed, with no default, so that a compiler which checks switches
    // over enums can point out a new fate.
    case ChildModelFate::Taken:
    case ChildModelFate::NotLookedFor:
        break;
    }
    return {};
}

// Finds the first record for a ChildModels entry. The pointer leads into the outcome and is valid
// only as long as that list stays unchanged; null means no record has this entry.
const ChildModelRecord* RecordOf(const ChildModelsOutcome& outcome, std::size_t entry)
{
    for (const ChildModelRecord& record : outcome.children)
    {
        if (record.entry == entry)
            return &record;
    }
    return nullptr;
}

} // namespace

std::string ChildModelFateText(const ChildModelRecord& record)
{
    // Taken and NotLookedFor must be handled first, as LeftOutText has no words for them and the
    // result would end after "left out: ".
    if (record.fate == ChildModelFate::Taken)
        return "found as " + record.path + ", " + Animations(record.animations) + " taken";
    if (record.fate == ChildModelFate::NotLookedFor)
        return "not looked for";
    return "left out: " + LeftOutText(record);
}

// The JSON report writes these words as the fate, so changing one changes what scripts compare
// against. The empty string is reached only by a value that is none of the enumerators.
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
        // A child that was not looked for is no cause for a warning. The others give lines such
        // as: child model "base.abc" left out: no file "base.abc" in examples.
        if (!record.Taken() && record.fate != ChildModelFate::NotLookedFor)
            lines.push_back("child model " + Quoted(record.fileName) + " " +
                            ChildModelFateText(record));
    }
    for (const ChildModelWarning& warning : outcome.warnings)
    {
        const ChildModelRecord* record = RecordOf(outcome, warning.entry);
        // Without a record the stored name is unknown, so the entry's number names the child.
        const std::string child =
            "child model " + (record ? Quoted(record->fileName) : std::to_string(warning.entry));
        if (warning.kind == ChildModelWarning::Kind::NameTaken)
            lines.push_back(child + ": its animation " + Quoted(warning.subject) +
                            " is left out: the model has one of that name already");
        else if (warning.kind == ChildModelWarning::Kind::NotFinite)
            lines.push_back(child + ": its animation " + Quoted(warning.subject) +
                            " is left out: a key holds a value that is not a finite number");
        else
            lines.push_back(child + ": its own id is " + std::to_string(warning.id) +
                            ", the model names id " + std::to_string(record ? record->id : 0) +
                            ": perhaps another revision of the file");
    }
    return lines;
}
