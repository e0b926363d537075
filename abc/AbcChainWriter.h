// The section chain of a written file: which sections, in which order, and their headers linked
// by `next`. Shared by the writers of both families.
#ifndef VORNICK_ABC_ABCCHAINWRITER_H
#define VORNICK_ABC_ABCCHAINWRITER_H

#include "abc/AbcByteSink.h"
#include "abc/AbcRecords.h"

#include <functional>
#include <string_view>
#include <vector>

// One section to write: a known one (`known` >= 0), its records from the model and then `bytes`,
// or one kept whole, its body `bytes`.
struct AbcSectionToWrite
{
    std::string_view name;
    int known = -1;
    const abc::Array<std::uint8_t>* bytes = nullptr;
};

// The family's known sections: how many, their names in their usual order, and whether the
// model's records need each one written.
struct AbcKnownSections
{
    int count = 0;
    const char* (*name)(int) = nullptr;
    std::vector<bool> needed;
};

// The kept sections in chain order, or, for a model made in code, every known section in its usual
// order. A needed known section that the chain lacks goes after the known section before it in
// that order, or first. A chain that names one known section twice is refused.
std::vector<AbcSectionToWrite> PlanSections(CAbcByteSink& sink,
                                            const abc::Array<AbcKeptSection>& kept,
                                            const AbcKnownSections& known);

// Writes the sections one after another, each header's `next` the offset of the one after and
// -1 in the last; `writeRecords` writes a known section's records.
void WriteSections(CAbcByteSink& sink, const std::vector<AbcSectionToWrite>& sections,
                   const std::function<void(int known)>& writeRecords);

#endif
