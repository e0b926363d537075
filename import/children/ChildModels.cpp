#include "import/children/ChildModels.h"

#include "abc/AbcFamily.h"
#include "abc/AbcModel.h"
#include "framework/CException.h"
#include "framework/CFile.h"
#include "import/children/ChildAnimations.h"
#include "import/children/ChildFileName.h"
#include "import/children/ChildFileRead.h"
#include "import/children/ChildNodeTree.h"
#include "import/steps/LoadStep.h"

#include <memory>
#include <new>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>

namespace
{

// The fate stays at its default, NotLookedFor, which is already the final answer when children are
// not looked for. JoinChild replaces it on each path by which it returns.
ChildModelRecord FirstRecord(const CAbcPiecesModel& model, std::size_t entry)
{
    ChildModelRecord record;
    record.entry = entry;
    record.fileName = std::string(model.m_childModels[entry].fileName.text.Bytes());
    record.lookedFor = ChildFileName(record.fileName);
    record.id = model.m_childModels[entry].id;
    return record;
}

// Loads the bytes through the import's own load step; a file of the other family, or one the
// loader refuses, is the reason it is left out.
ChildModelFate LoadChild(const std::vector<unsigned char>& bytes, const std::string& path,
                         CAbcPiecesModel& child, std::string& detail)
{
    CFile file;
    if (!file.OpenMemory(path.c_str(), bytes.data(), bytes.size()))
    {
        detail = "it is larger than 4 GiB";
        return ChildModelFate::Unreadable;
    }
    auto geometry = std::make_unique<CAbcModel>();
    ImportOutcome loaded;
    LoadModel(*geometry, child, file, loaded);
    // A version-6 file is of the other family whatever its records hold; only a chain that breaks
    // makes it no file of either family.
    if (loaded.family == AbcFamily::Geometry &&
        (loaded.loaded || geometry->m_sectionChain.reachedEnd))
        return ChildModelFate::OtherFamily;
    if (loaded.loaded)
        return ChildModelFate::Taken;
    switch (loaded.status)
    {
    case ImportStatus::UnsupportedVersion:
        detail = loaded.fileError->what();
        return ChildModelFate::UnsupportedVersion;
    case ImportStatus::Damaged:
    case ImportStatus::NotAbcFile:
        detail = loaded.fileError->what();
        return ChildModelFate::Damaged;
    case ImportStatus::OutOfMemory:
        throw std::bad_alloc();
    default:
        detail = loaded.readProblem;
        return ChildModelFate::Unreadable;
    }
}

void JoinChild(CAbcPiecesModel& model, CChildModelFiles& files, ChildModelRecord& record,
               std::set<std::string>& taken, Warnings& warnings)
{
    if (record.lookedFor.empty())
    {
        record.fate = ChildModelFate::NoFileName;
        return;
    }
    ChildFile file = files.Read(record.lookedFor);
    record.path = file.path;
    record.fate = file.fate;
    record.detail = file.reason;
    if (file.fate != ChildModelFate::Taken)
        return;
    auto child = std::make_unique<CAbcPiecesModel>();
    record.fate = LoadChild(file.bytes, file.path, *child, record.detail);
    file.bytes = {};
    if (record.fate != ChildModelFate::Taken)
        return;
    record.detail = NodeTreeDifference(model, *child);
    if (!record.detail.empty())
    {
        record.fate = ChildModelFate::OtherTree;
        return;
    }
    if (!child->m_childModels.empty() && child->m_childModels[0].id != record.id)
        warnings.push_back(
            {WarningKind::ChildModelIdDiffers, {}, record.entry, child->m_childModels[0].id});
    TakeChildAnimations(model, *child, record, taken, warnings);
}

} // namespace

ChildModelsOutcome JoinChildModels(CAbcPiecesModel& model, CChildModelFiles& files)
{
    ChildModelsOutcome outcome = ChildModelsNotLookedFor(model);
    // Most files name no child: their import pays nothing for the names below.
    if (outcome.children.empty())
        return outcome;
    // Starts with the model's own names, compared as stored bytes, so that a child's animation
    // cannot repeat one of them.
    std::set<std::string> taken;
    for (const AbcPiecesAnimation& animation : model.m_animations)
        taken.emplace(animation.name.text.Bytes());
    for (ChildModelRecord& record : outcome.children)
    {
        // The mark to return to if this child fails. With 3 warnings before it and 2 added by it,
        // the resize below cuts the list back to 3.
        const std::size_t warnings = outcome.warnings.size();
        // The handlers only note the failure, and the record is put right in one place after them.
        // When memory runs out, why stays empty, and so does the detail.
        std::optional<ChildModelFate> failed;
        std::string why;
        try
        {
            JoinChild(model, files, record, taken, outcome.warnings);
        }
        catch (const std::bad_alloc&)
        {
            failed = ChildModelFate::OutOfMemory;
        }
        catch (const std::length_error&)
        {
            // An array larger than the address space: only a 32-bit build can get here.
            failed = ChildModelFate::OutOfMemory;
        }
        catch (const std::system_error& error)
        {
            // A name in the folder that the system cannot give in this program's code page.
            failed = ChildModelFate::Unreadable;
            why = error.what();
        }
        if (!failed)
            continue;
        // The model took none of this child's animations: TakeChildAnimations throws before.
        record.fate = *failed;
        record.detail = std::move(why);
        record.animations = 0;
        outcome.warnings.resize(warnings);
    }
    return outcome;
}

ChildModelsOutcome ChildModelsNotLookedFor(const CAbcPiecesModel& model)
{
    ChildModelsOutcome outcome;
    // Entry 0 is skipped as the model's own. With no entries at all the condition 1 < 0 fails at
    // once and the outcome is empty.
    for (std::size_t entry = 1; entry < model.m_childModels.size(); ++entry)
        outcome.children.push_back(FirstRecord(model, entry));
    return outcome;
}

ChildModelsOutcome ChildModelsStep(CAbcPiecesModel& model, const std::string& inputPath,
                                   bool lookFor, const ReadChildFileBytes& read,
                                   const std::vector<std::string>& folders)
{
    if (!lookFor)
        return ChildModelsNotLookedFor(model);
    CChildModelFolder folder(inputPath, read ? read : ReadChildFileBytes(ReadChildFileWhole),
                             folders);
    return JoinChildModels(model, folder);
}
