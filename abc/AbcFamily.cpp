#include "abc/AbcFamily.h"

#include "abc/AbcSectionChain.h"

AbcFamily DetectFamily(AbcCursor& f)
{
    bool pieces = false;
    bool geometry = false;
    WalkSectionChain(f,
                     [&](const AbcSectionHeader& header, std::uint64_t)
                     {
                         pieces = pieces || SectionNameEquals(header.name.text, "Pieces");
                         geometry = geometry || SectionNameEquals(header.name.text, "Geometry");
                     });
    return pieces && !geometry ? AbcFamily::Later : AbcFamily::Version6;
}
