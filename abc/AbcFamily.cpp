#include "abc/AbcFamily.h"

#include "abc/AbcFileError.h"
#include "abc/AbcSectionChain.h"

AbcFamily DetectFamily(AbcCursor& f)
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
    catch (const AbcFileError&)
    {
        // The later loader meets the same break with the same words, and reports its walk with
        // the names of its own sections.
        if (pieces && !geometry)
            return AbcFamily::Later;
        throw;
    }
    return pieces && !geometry ? AbcFamily::Later : AbcFamily::Version6;
}
