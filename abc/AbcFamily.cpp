#include "abc/AbcFamily.h"

#include "abc/AbcFileError.h"
#include "abc/AbcSectionChain.h"

AbcFamily DetectFamily(CAbcCursor& f)
{
    bool pieces = false;
    bool geometry = false;
    try
    {
        WalkSectionChain(f,
                         [&](const AbcSectionHeader& header, std::uint64_t)
                         {
                             pieces = pieces || SectionNameEquals(header.name.text, "Pieces");
                             geometry = geometry || SectionNameEquals(header.name.text, "Geometry");
                         });
    }
    catch (const CAbcFileError&)
    {
        // Refused by the loader of the family, which keeps its walk for reports with the names
        // of its own sections.
    }
    return pieces && !geometry ? AbcFamily::Pieces : AbcFamily::Geometry;
}
