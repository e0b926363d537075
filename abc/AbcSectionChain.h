// The walk along the chain of section headers, shared by the loader and by reports on a file.
#ifndef VORNICK_ABC_ABCSECTIONCHAIN_H
#define VORNICK_ABC_ABCSECTIONCHAIN_H

#include "abc/AbcCursor.h"
#include "abc/AbcRecords.h"

#include <functional>

// Follows `next` from offset 0 to the section whose `next` is -1, calling `visit` with each header
// and the offset it begins at. Refuses a chain that comes back to a header it has visited or
// whose `next` points outside the file.
void WalkSectionChain(AbcCursor& f,
                      const std::function<void(const AbcSectionHeader&, std::uint64_t)>& visit);

// Compares a section name with a known one, ignoring the case of ASCII letters; the name ends at
// its first zero byte.
bool SectionNameEquals(const CString& name, const char* known);

#endif
