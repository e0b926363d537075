// What a load keeps of the section chain besides the records: every section in chain order, and
// the bytes of those it did not read, so that the file can be written back as it was.
#ifndef VORNICK_ABC_ABCKEPTSECTIONS_H
#define VORNICK_ABC_ABCKEPTSECTIONS_H

#include "abc/AbcCursor.h"
#include "abc/AbcRecords.h"
#include "abc/AbcSectionChain.h"

#include <cstdint>
#include <vector>

// A section the loader read: where its header begins, which known section it was read as and
// where its records ended.
struct AbcReadSection
{
    std::uint64_t offset = 0;
    int known = -1;
    std::uint64_t recordsEnd = 0;
};

// The chain's sections in chain order. A section runs to the header its `next` names (the last to
// the end of the file); the bytes kept are those of that run that no other header's run shares,
// so that the kept bytes of a chain that loops back over itself never exceed the file.
abc::Array<AbcKeptSection> KeepSections(CAbcCursor& f, const std::vector<AbcChainSection>& chain,
                                        const std::vector<AbcReadSection>& read);

#endif
