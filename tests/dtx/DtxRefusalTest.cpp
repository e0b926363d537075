// Every refusal of the texture reader: its kind and the field and offset it names, for each
// damaged or unknown header, each cut of a sound file and bytes after the last mip.
#include "dtx/DtxFileError.h"
#include "dtx/DtxReader.h"
#include "tests/fixtures/DtxFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using namespace fixture;
using Kind = CDtxFileError::Kind;

// Returns a copy of the error that reading the bytes raises. If the read succeeds, it records a
// failure and hands back a CannotRead error, a kind that no test here expects, so the caller's
// checks can still run. Exceptions of other types pass through to the test.
CDtxFileError Refusal(const Bytes& bytes)
{
    try
    {
        ReadDtx(bytes, "skin.dtx");
    }
    catch (const CDtxFileError& error)
    {
        return error;
    }
    ADD_FAILURE() << "the texture was read";
    return CDtxFileError(Kind::CannotRead, "");
}

// One damaged file and the error it must raise. The damage is done to a sound description before
// it is built, and the offset counts from the start of the file.
struct Case
{
    const char* name;
    std::function<void(DtxDescription&)> damage;
    Kind kind;
    const char* field;
    // Signed and wide enough for both a version of -6 and a height of 65535.
    std::int64_t value;
    std::uint64_t offset;
};

TEST(DtxRefusal, NamesTheFieldItsValueAndItsOffset)
{
    // The sound file is 8x8, which halves through 4 and 2 to 1 and so has at most four mips; 5 is
    // therefore one too many both as a mip count and as mips to use. Format 0 is a known format
    // that is not supported, while 2 and 7 are bad values.
    const Case cases[] = {
        {"resource type", [](DtxDescription& d) { d.resType = 2; }, Kind::BadField, "resource type",
         2, 0},
        {"width 0", [](DtxDescription& d) { d.width = 0; }, Kind::BadField, "width", 0, 8},
        {"width not a power of two", [](DtxDescription& d) { d.width = 24; }, Kind::BadField,
         "width", 24, 8},
        {"width over 4096", [](DtxDescription& d) { d.width = 8192; }, Kind::BadField, "width",
         8192, 8},
        {"height 0", [](DtxDescription& d) { d.height = 0; }, Kind::BadField, "height", 0, 10},
        {"height not a power of two", [](DtxDescription& d) { d.height = 65535; }, Kind::BadField,
         "height", 65535, 10},
        {"no mips", [](DtxDescription& d) { d.mipCount = 0; }, Kind::BadField, "mip count", 0, 12},
        {"more mips than halvings", [](DtxDescription& d) { d.mipCount = 5; }, Kind::BadField,
         "mip count", 5, 12},
        {"sections", [](DtxDescription& d) { d.sections = 1; }, Kind::BadField, "sections", 1, 14},
        {"mips to use", [](DtxDescription& d) { d.mipsToUse = 5; }, Kind::BadField, "mips to use",
         5, 25},
        {"8-bit paletted", [](DtxDescription& d) { d.format = 0; }, Kind::UnsupportedFormat,
         "pixel format", 0, 26},
        {"format 2", [](DtxDescription& d) { d.format = 2; }, Kind::BadField, "pixel format", 2,
         26},
        {"format 7", [](DtxDescription& d) { d.format = 7; }, Kind::BadField, "pixel format", 7,
         26},
        {"version 1", [](DtxDescription& d) { d.version = 1; }, Kind::UnsupportedVersion, "version",
         1, 4},
        {"version -6", [](DtxDescription& d) { d.version = -6; }, Kind::UnsupportedVersion,
         "version", -6, 4},
        {"last mip cut",
         [](DtxDescription& d) {
             // The last mip is one byte short. The error gives the 8 bytes the mip needs, not the
             // 7 present, and the offset 212 where it starts. For a trailing byte, the value is
             // instead the number of extra bytes, at offset 220.
             d.mips = {Bytes(32), Bytes(8), Bytes(8), Bytes(7)};
         },
         Kind::CutShort, "mip 3", 8, 164 + 32 + 8 + 8},
        {"a byte after the last mip", [](DtxDescription& d) { d.trailing = {0}; },
         Kind::TrailingBytes, "end of the mips", 1, 164 + 32 + 8 + 8 + 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh description for each case keeps one case's damage out of the next.
        DtxDescription file; // 8x8 DXT1: mips of 32, 8, 8 and 8 bytes
        c.damage(file);
        const CDtxFileError error = Refusal(file.Build());
        EXPECT_EQ(error.GetKind(), c.kind) << error.what();
        EXPECT_EQ(error.Field(), c.field);
        EXPECT_EQ(error.Value(), c.value);
        EXPECT_EQ(error.Offset(), c.offset);
    }
}

TEST(DtxRefusal, MessagesNameTheFileAndTheField)
{
    DtxDescription file;
    file.width = 24;
    EXPECT_STREQ(Refusal(file.Build()).what(),
                 "Damaged texture: skin.dtx: width 24 at offset 8 is not a power of two from 1 "
                 "to 4096");
    // The width is made sound again, so that the version is the only fault left.
    file.width = 8;
    file.version = 1;
    EXPECT_STREQ(Refusal(file.Build()).what(), "DTX version 1 is not supported: skin.dtx");
}

TEST(DtxRefusal, RefusesEveryCutOfASoundFile)
{
    // Tries every length from an empty file to one byte short, so cuts fall in the header, inside
    // mips and between them. The 32-bit file of 336 bytes alone gives 336 cuts.
    for (const std::uint8_t format : {kDtx32Bit, kDtxDxt1, kDtxDxt3, kDtxDxt5})
    {
        const Bytes whole = MakeDtx(format, 8, 4);
        for (std::size_t size = 0; size < whole.size(); ++size)
        {
            SCOPED_TRACE(size);
            const CDtxFileError error = Refusal(Bytes(whole.begin(), whole.begin() + size));
            EXPECT_EQ(error.GetKind(), Kind::CutShort) << error.what();
        }
    }
}

TEST(DtxRefusal, RefusesAHeaderStartTooShortToHoldTheVersion)
{
    // The zeros would also give a width of 0, which is refused as a bad field, yet the error names
    // the file size: the length is checked before the header's fields.
    const CDtxFileError error = Refusal(Bytes(23, 0));
    EXPECT_EQ(error.Field(), "file size");
    EXPECT_EQ(error.Value(), 23);
}

} // namespace
