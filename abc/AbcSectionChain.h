// The walk along the chain of section headers, shared by the loader and by reports on a file.
#ifndef VORNICK_ABC_ABCSECTIONCHAIN_H
#define VORNICK_ABC_ABCSECTIONCHAIN_H

#include "abc/AbcCursor.h"
#include "abc/AbcRecords.h"

#include <functional>
#include <string>
#include <vector>

// Follows `next` from offset 0 to the section whose `next` is -1, calling `visit` with each header
// and the offset it begins at. Refuses a chain that comes back to a header it has visited or
// whose `next` points outside the file.
void WalkSectionChain(CAbcCursor& f,
                      const std::function<void(const AbcSectionHeader&, std::uint64_t)>& visit);

// Compares a section name with a known one, ignoring the case of ASCII letters; the name ends at
// its first zero byte.
bool SectionNameEquals(const CString& name, const char* known);

// What the loader makes of one section of the chain.
enum class AbcSectionVerdict
{
    Read,         // read as the known section `readAs`
    Unknown,      // a name the loader does not know, passed over
    Superseded,   // passed over for a later section of the same name
    AbsentAtZero, // offset 0 marks the section absent, for every section but the Header
};

struct AbcChainSection
{
    std::string name; // the bytes of the file
    std::uint64_t offset = 0;
    std::int32_t next = 0;
    const char* known = nullptr;  // the known section its name matches; null for an unknown one
    const char* readAs = nullptr; // set for a section with the verdict Read
    AbcSectionVerdict verdict = AbcSectionVerdict::Unknown;
};

// The loader's walk of the chain, as far as it got, each section with its verdict.
struct AbcSectionChain
{
    std::vector<AbcChainSection> sections;
    bool reachedEnd = false; // false when the walk stopped at a fault of the chain
};

// Gives each section of `chain` its verdict: of several with one known name the last is read,
// offset 0 marks every section but the Header absent, and without a Header section the one at
// offset 0 is read as the Header whatever its name. `names` lists the known sections, the Header
// first.
void JudgeSections(std::vector<AbcChainSection>& chain, const std::vector<const char*>& names);

#endif
