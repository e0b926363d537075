#include "abc/AbcKeptSections.h"

#include "abc/AbcRecordReader.h"

#include <algorithm>

namespace
{

// Copies [from, to) of the file, or nothing where the run is empty or reversed.
void KeepBytes(CAbcCursor& f, std::uint64_t from, std::uint64_t to, abc::Array<std::uint8_t>& out)
{
    if (to <= from)
        return;
    f.Seek(from);
    out.resize(to - from);
    f.Take(out.data(), out.size());
}

} // namespace

abc::Array<AbcKeptSection> KeepSections(CAbcCursor& f, const std::vector<AbcChainSection>& chain,
                                        const std::vector<AbcReadSection>& read)
{
    std::vector<std::uint64_t> starts;
    starts.reserve(chain.size());
    for (const AbcChainSection& section : chain)
        starts.push_back(section.offset);
    std::sort(starts.begin(), starts.end());

    f.SetSection(nullptr);
    abc::Array<AbcKeptSection> kept(chain.size());
    for (std::size_t i = 0; i < chain.size(); ++i)
    {
        const AbcChainSection& section = chain[i];
        AbcKeptSection& out = kept[i];
        f.SetRecord("section chain, section header", i);
        f.Seek(section.offset);
        AbcSectionHeader header;
        ReadSectionHeader(f, header);
        out.name = header.name;
        const std::uint64_t bodyStart = f.Position();
        const std::uint64_t end =
            section.next == -1 ? f.Size() : static_cast<std::uint32_t>(section.next);
        // The next header in the file, which bounds the bytes that belong to this section alone.
        const auto after = std::upper_bound(starts.begin(), starts.end(), section.offset);
        const std::uint64_t bound = after == starts.end() ? f.Size() : *after;

        const auto match =
            std::find_if(read.begin(), read.end(),
                         [&](const AbcReadSection& r) { return r.offset == section.offset; });
        if (match == read.end())
        {
            KeepBytes(f, bodyStart, std::min(end, bound), out.bytes);
            continue;
        }
        out.known = match->known;
        // Bytes after the records are kept only where they run to the section's end, so that the
        // written section ends where the read one did, measured from its records.
        if (match->recordsEnd <= end && end <= bound)
            KeepBytes(f, match->recordsEnd, end, out.bytes);
    }
    return kept;
}
