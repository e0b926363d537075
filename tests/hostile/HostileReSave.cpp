/*
 * Takes a file through load and write, does the same with the written bytes, then imports both and
 * compares the results. LoadAndWrite keeps three endings apart: the bytes, nothing when the loader
 * refuses the file, and a CAbcWriteError that ReSave turns into a problem. Every load and import
 * uses models of its own, so the two runs share no state.
 */
#include "tests/hostile/HostileReSave.h"

#include "abc/AbcFamily.h"
#include "abc/AbcGeometryWriter.h"
#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "abc/AbcPiecesWriter.h"
#include "framework/CFile.h"
#include "import/RunImport.h"
#include "modellib/HostModel.h"
#include "tests/hostile/HostileJoints.h"
#include "words/ImportRefusal.h"

#include <new>
#include <optional>
#include <stdexcept>

namespace
{

using Bytes = std::vector<std::uint8_t>;

// The bytes of the file's model written back; none when the loader refuses the file.
std::optional<Bytes> LoadAndWrite(std::span<const unsigned char> bytes)
{
    CFile file;
    // A failure here says nothing about the file, so it is thrown as an error instead of counting
    // as a refusal.
    if (!file.OpenMemory("resave.abc", bytes.data(), bytes.size()))
        throw std::runtime_error("cannot open the bytes");
    CAbcModel model;
    CAbcPiecesModel pieces;
    try
    {
        CAbcCursor cursor(file);
        if (DetectFamily(cursor) == AbcFamily::Pieces)
        {
            pieces.Load(cursor);
            return CAbcPiecesWriter(pieces).Write();
        }
        CArchive archive(&file, CArchive::load);
        // Unbaked, so that the vertices are written as the file held them. Baked ones would be
        // saved already moved, and importing the written file would move them again.
        model.LoadUnbaked(archive);
        return CAbcGeometryWriter(model).Write();
    }
    catch (const CAbcFileError&)
    {
    }
    catch (const std::bad_alloc&)
    {
    }
    catch (const std::length_error&)
    {
    }
    // Reached when the file is damaged and also when its counts ask for memory that cannot be had;
    // both count as a refusal.
    return std::nullopt;
}

struct Imported
{
    ImportOutcome outcome;
    std::string host;
};

// The host's JSON is filled in after a refusal too, so two refused imports can be compared in the
// same way.
Imported Import(std::span<const unsigned char> bytes)
{
    CAbcModel model;
    CAbcPiecesModel pieces;
    ImportOptions options = WithJoints();
    options.childModels = false;
    HostModelPtr host = MakeHostModel();
    Imported result;
    result.outcome =
        RunImport(ImportInput::Held("resave.abc", bytes), options, {model, pieces}, host.get());
    result.host = msHost_JsonText(host.get());
    return result;
}

// Compares pair by pair, so the same warnings in another order count as different. Equal sizes are
// settled first, which keeps the index within `b`.
bool SameWarnings(const ImportOutcome& a, const ImportOutcome& b)
{
    if (a.warnings.size() != b.warnings.size())
        return false;
    for (std::size_t i = 0; i < a.warnings.size(); ++i)
        if (a.warnings[i].kind != b.warnings[i].kind ||
            a.warnings[i].subject != b.warnings[i].subject ||
            a.warnings[i].count != b.warnings[i].count)
            return false;
    return true;
}

} // namespace

ReSaveOutcome ReSave(std::span<const unsigned char> bytes)
{
    ReSaveOutcome outcome;
    std::vector<std::string>& problems = outcome.problems;
    std::optional<Bytes> written;
    try
    {
        written = LoadAndWrite(bytes);
    }
    catch (const CAbcWriteError& error)
    {
        problems.push_back(std::string("the loaded model cannot be written: ") + error.what());
        return outcome;
    }
    // A file the loader refuses is no problem: `written` stays false and the list empty.
    if (!written)
        return outcome;
    outcome.written = true;
    try
    {
        // Only asks that the written file loads and can be written again; the second bytes are not
        // compared with the first.
        if (!LoadAndWrite(*written))
            problems.push_back("the written file does not load");
    }
    catch (const CAbcWriteError& error)
    {
        problems.push_back(std::string("the written file's model cannot be written: ") +
                           error.what());
    }
    const Imported first = Import(bytes);
    const Imported again = Import(*written);
    // A file that loads may still be refused by the import, and that passes if the written one is
    // refused with the same status and family. Only the first difference is reported, from outcome
    // to warnings to host model.
    if (first.outcome.status != again.outcome.status ||
        first.outcome.family != again.outcome.family)
        problems.push_back(
            "the written file imports with another outcome: " + ImportMessage(again.outcome) +
            " against " + ImportMessage(first.outcome));
    else if (!SameWarnings(first.outcome, again.outcome))
        problems.push_back("the written file imports with other warnings");
    else if (first.host != again.host)
        problems.push_back("the written file imports into another host model");
    return outcome;
}
