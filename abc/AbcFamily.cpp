/*
 * Classifies input by a few telling signs: DetectFamily notes which of two section names occur in
 * the chain, and both forms of IsLtaText judge the first byte that is not white space.
 */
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
    // Pieces needs positive proof: a file with both names, with neither, or broken before either,
    // counts as Geometry.
    return pieces && !geometry ? AbcFamily::Pieces : AbcFamily::Geometry;
}

namespace
{

bool IsSpace(unsigned char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
}

} // namespace

bool IsLtaText(std::span<const unsigned char> bytes)
{
    for (const unsigned char byte : bytes)
        if (!IsSpace(byte))
            return byte == '(';
    return false;
}

bool IsLtaText(CAbcCursor& f)
{
    f.Seek(0);
    bool lta = false;
    // Testing Remaining first lets an empty or blank file end the loop and give false, where U8 at
    // the end would raise an error.
    while (f.Remaining() != 0)
    {
        const std::uint8_t byte = f.U8();
        if (!IsSpace(byte))
        {
            lta = byte == '(';
            break;
        }
    }
    f.Seek(0);
    return lta;
}
