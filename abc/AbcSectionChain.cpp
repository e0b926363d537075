/*
 * Follows the linked section headers of a file and decides which sections are to be read. The walk
 * first tests whether the opening bytes look like a header at all, then goes from offset to
 * offset, handing each header to the caller's visitor. Judging is a separate step over a list of
 * sections, and needs the whole list because a later section can change an earlier one's verdict.
 */
#include "abc/AbcSectionChain.h"

#include "abc/AbcMessageText.h"
#include "abc/AbcRecordReader.h"

#include <algorithm>
#include <unordered_set>

namespace
{

[[noreturn]] void NotAnAbcFile(const std::string& why)
{
    throw CAbcFileError({}, "not an ABC file: " + why, 0, CAbcFileError::Kind::NotAnAbc);
}

// Text and files of other formats would otherwise be refused for a count read from their bytes;
// what no ABC file begins with is named as such. A file cut inside the first header keeps the
// reason the walk gives it.
void CheckFirstHeader(CAbcCursor& f)
{
    f.Seek(0);
    if (f.Remaining() < 2)
        return;
    const std::uint16_t length = f.U16();
    // Capped at what the file still holds, so a name cut short can be judged by the bytes present.
    std::string name(static_cast<std::size_t>(std::min<std::uint64_t>(length, f.Remaining())),
                     '\0');
    f.Take(name.data(), name.size());
    // The c_str() view ends at the first zero byte, so bytes after it are not judged.
    if (!IsPrintableAscii(std::string_view(name.c_str())))
        NotAnAbcFile("the first section's name is not printable text");
    if (name.size() < length || f.Remaining() < 4)
        return;
    const std::int32_t next = f.S32();
    const std::uint64_t headerEnd = f.Position();
    // With a 6-byte name the header ends at 2 + 6 + 4 = 12: a link to 5 is refused here, while 12
    // passes.
    if (next != -1 && (next < 0 || static_cast<std::uint64_t>(next) < headerEnd))
        NotAnAbcFile("the first section points to offset " + std::to_string(next) +
                     ", inside its own header of " + std::to_string(headerEnd) + " bytes");
}

} // namespace

void WalkSectionChain(CAbcCursor& f,
                      const std::function<void(const AbcSectionHeader&, std::uint64_t)>& visit)
{
    f.SetSection(nullptr);
    f.SetRecord("section chain, section header", 0);
    CheckFirstHeader(f);
    std::unordered_set<std::uint64_t> visited;
    std::uint64_t position = 0;
    for (std::uint64_t count = 0;; ++count)
    {
        f.SetRecord("section chain, section header", count);
        // The first-header check and the visitor may both leave the cursor elsewhere, so each
        // round sets its own position.
        f.Seek(position);
        // Recorded before the link is tested, so a section that points to itself is caught as
        // well.
        visited.insert(position);
        AbcSectionHeader header;
        ReadSectionHeader(f, header);
        // The visitor runs before the link is checked and so also sees the header whose link ends
        // the walk with an error.
        visit(header, position);
        if (header.next == -1)
            return;
        const auto next = static_cast<std::int64_t>(header.next);
        const std::string name = EscapedBytes(header.name.text.GetString());
        // A link equal to the file size is refused too, since no header can begin there.
        if (next < 0 || static_cast<std::uint64_t>(next) >= f.Size())
            f.FailAt(position, "the section \"" + name + "\" at offset " +
                                   std::to_string(position) + " points to offset " +
                                   std::to_string(next) + ", outside the file of " +
                                   std::to_string(f.Size()) + " bytes");
        if (visited.count(static_cast<std::uint64_t>(next)))
            f.FailAt(position, "the section \"" + name + "\" at offset " +
                                   std::to_string(position) + " points back to offset " +
                                   std::to_string(next) + ", which the chain has already reached");
        position = static_cast<std::uint64_t>(next);
    }
}

bool SectionNameEquals(const CString& name, const char* known)
{
    const char* a = name.GetString();
    for (;; ++a, ++known)
    {
        auto fold = [](char c)
        { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
        if (fold(*a) != fold(*known))
            return false;
        // Both characters are equal here, so both texts end together; a mere prefix has already
        // failed above.
        if (*a == '\0')
            return true;
    }
}

void JudgeSections(std::vector<AbcChainSection>& chain, const std::vector<const char*>& names)
{
    // Settled in a pass of its own, because a Header may come later in the chain than the section
    // at offset 0.
    bool hasHeader = false;
    for (AbcChainSection& section : chain)
    {
        section.known = nullptr;
        for (const char* known : names)
        {
            if (SectionNameEquals(CString(section.name.c_str()), known))
                section.known = known;
        }
        // Comparing pointers is enough, as `known` is copied from `names`, which must not be
        // empty.
        hasHeader |= section.known == names.front();
    }
    for (std::size_t i = 0; i < chain.size(); ++i)
    {
        AbcChainSection& section = chain[i];
        section.readAs = nullptr;
        if (!section.known)
        {
            section.verdict = AbcSectionVerdict::Unknown;
            if (section.offset == 0 && !hasHeader)
            {
                section.verdict = AbcSectionVerdict::Read;
                section.readAs = names.front();
            }
            continue;
        }
        // Of three sections with one known name, the first two find a later match and are
        // superseded; the third finds none.
        bool pieces = false;
        for (std::size_t j = i + 1; j < chain.size(); ++j)
            pieces |= chain[j].known == section.known;
        if (pieces)
            section.verdict = AbcSectionVerdict::Superseded;
        else if (section.offset == 0 && section.known != names.front())
            section.verdict = AbcSectionVerdict::AbsentAtZero;
        else
        {
            section.verdict = AbcSectionVerdict::Read;
            section.readAs = section.known;
        }
    }
}
