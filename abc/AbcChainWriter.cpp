/*
 * Decides which sections a file holds and in what order, then writes them as a linked chain.
 * PlanSections runs first, and its entries only point at the kept sections' names and bytes, so
 * the kept array must stay unchanged until WriteSections is done. Records of known sections come
 * from the caller's callback; kept bytes follow them.
 */
#include "abc/AbcChainWriter.h"

#include <algorithm>
#include <limits>

std::vector<AbcSectionToWrite> PlanSections(CAbcByteSink& sink,
                                            const abc::Array<AbcKeptSection>& kept,
                                            const AbcKnownSections& known)
{
    std::vector<AbcSectionToWrite> plan;
    sink.SetSection(nullptr);
    if (kept.empty())
    {
        for (int id = 0; id < known.count; ++id)
            plan.push_back({known.name(id), id, nullptr});
        return plan;
    }
    for (std::size_t i = 0; i < kept.size(); ++i)
    {
        const AbcKeptSection& section = kept[i];
        sink.SetRecord("section chain, section", i);
        if (section.known >= known.count)
            sink.Fail(CAbcWriteError::Kind::Inconsistent,
                      "the section is kept as known section " + std::to_string(section.known) +
                          ", but the layout knows " + std::to_string(known.count));
        // Sections with a negative id are exempt, so unknown ones may repeat.
        for (const AbcSectionToWrite& earlier : plan)
            if (section.known >= 0 && earlier.known == section.known)
                sink.Fail(CAbcWriteError::Kind::Inconsistent,
                          std::string("the chain holds the records of the ") +
                              known.name(section.known) + " section twice");
        plan.push_back({section.name.text.Bytes(), section.known, &section.bytes});
    }
    for (int id = 0; id < known.count; ++id)
    {
        if (!known.needed[id] ||
            std::any_of(plan.begin(), plan.end(),
                        [id](const AbcSectionToWrite& s) { return s.known == id; }))
            continue;
        // The place is behind the last planned section with a smaller id, not before the first
        // larger one: in a chain of ids 0, 3, 1 a missing 2 goes after the 1. Unknown sections
        // never move it.
        auto place = plan.begin();
        for (auto it = plan.begin(); it != plan.end(); ++it)
            if (it->known >= 0 && it->known < id)
                place = it + 1;
        plan.insert(place, {known.name(id), id, nullptr});
    }
    return plan;
}

void WriteSections(CAbcByteSink& sink, const std::vector<AbcSectionToWrite>& sections,
                   const std::function<void(int known)>& writeRecords)
{
    std::uint64_t previousNext = 0;
    for (std::size_t i = 0; i < sections.size(); ++i)
    {
        const AbcSectionToWrite& section = sections[i];
        const std::uint64_t start = sink.Size();
        if (i != 0)
        {
            // `next` is read as a signed offset, -1 marking the last section.
            if (start > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                sink.Fail(CAbcWriteError::Kind::TooWide,
                          "the section would begin at offset " + std::to_string(start) +
                              ", past the largest offset a section header can name");
            sink.PatchS32(previousNext, static_cast<std::int32_t>(start));
        }
        // The callback may have left its own section set; without this reset, a bad name here
        // would be blamed on it.
        sink.SetSection(nullptr);
        sink.SetRecord("section chain, section header", i);
        sink.Text(section.name, "section name");
        previousNext = sink.Size();
        // The next start is unknown until this body is written, so -1 stands until the following
        // pass patches it. In an empty sink the name "Header" takes 2 + 6 bytes, which puts this
        // field at offset 8.
        sink.S32(-1);
        if (section.known >= 0)
            writeRecords(section.known);
        if (section.bytes)
            sink.Raw(section.bytes->data(), section.bytes->size());
    }
}
