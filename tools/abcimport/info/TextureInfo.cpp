/*
 * Reads a DTX texture and reports its header fields and whether it converts, as lines or as one
 * JSON object. WriteTextureInfo turns a failed read into a refusal text, and from then on the
 * presence of the texture decides both the report and the returned bool. The two field writers are
 * separate from it because the picture report calls them too, with a texture of which only the
 * header is filled in. They must therefore not rely on pixel data being there.
 */
#include "tools/abcimport/info/InfoCommand.h"
#include "tools/abcimport/info/TextureFields.h"

#include "dtx/DtxFileError.h"
#include "dtx/DtxFormatInfo.h"
#include "dtx/DtxReader.h"
#include "tools/abcimport/output/NameText.h"
#include "json/JsonOut.h"

#include <cstdio>
#include <new>
#include <optional>

namespace
{

std::string Size(const DtxHeader& header)
{
    return std::to_string(header.width) + "x" + std::to_string(header.height);
}

} // namespace

void WriteTextureFieldsText(const DtxTexture& texture, std::ostream& out)
{
    const DtxHeader& header = texture.header;
    out << "Texture: DTX version " << header.version << '\n';
    out << "Size: " << Size(header) << '\n';
    out << "Format: " << DtxFormatName(header.format) << '\n';
    out << "Mips: " << header.mipCount << " stored, " << texture.MipsUsed() << " used\n";
    // Room for "0x", the 8 digits of a 32-bit value and the closing NUL, 11 characters in all.
    // Formatting here rather than with std::hex leaves the stream's number base alone for the
    // lines that follow.
    char bits[16];
    std::snprintf(bits, sizeof bits, "0x%X", header.flags);
    out << "Flags: " << bits;
    for (const std::string& name : DtxFlagNames(header.flags))
        out << ' ' << name;
    out << '\n';
    out << "Texture group: " << int{header.textureGroup} << '\n';
    // The escapes keep a line break or control byte in the command from breaking the report's
    // line.
    out << "Command: ";
    CJsonOut::Escape(out, BytesToUtf8(header.command));
    out << (header.commandTerminated ? "" : " (no NUL ends it)") << '\n';
}

void WriteTextureFieldsJson(const DtxTexture& texture, CJsonOut& json)
{
    const DtxHeader& header = texture.header;
    json.BeginObject();
    // The braces make the compiler refuse a header field that would not fit the signed 64-bit
    // number.
    json.Key("version").Number(std::int64_t{header.version});
    json.Key("size").String(Size(header));
    json.Key("width").Number(std::int64_t{header.width});
    json.Key("height").Number(std::int64_t{header.height});
    json.Key("format").String(DtxFormatName(header.format));
    json.Key("mipsStored").Number(std::int64_t{header.mipCount});
    json.Key("mipsUsed").Number(std::int64_t{texture.MipsUsed()});
    json.Key("flags").BeginArray();
    for (const std::string& name : DtxFlagNames(header.flags))
        json.String(name);
    json.EndArray();
    // The raw bits stand beside the names, so that a script can test a bit without knowing its
    // name.
    json.Key("flagBits").Number(std::int64_t{header.flags});
    json.Key("textureGroup").Number(std::int64_t{header.textureGroup});
    json.Key("command").String(BytesToUtf8(header.command));
    json.Key("commandTerminated").Bool(header.commandTerminated);
    json.EndObject();
}

bool WriteTextureInfo(const std::string& path, const std::string& shown, bool json,
                      std::ostream& out)
{
    // Stays empty when the read throws, and refusal then holds the reason; exactly one of the two
    // is set for the report. Exceptions other than the two caught below pass on to the caller.
    std::optional<DtxTexture> texture;
    std::string refusal;
    try
    {
        texture = ReadDtxFile(path);
    }
    catch (const CDtxFileError& error)
    {
        refusal = error.what();
    }
    catch (const std::bad_alloc&)
    {
        refusal = "out of memory while reading the texture";
    }
    if (!json)
    {
        out << shown << '\n';
        // A refused texture gets only its name and the line with the reason.
        if (texture)
            WriteTextureFieldsText(*texture, out);
        out << (texture ? "Convert: accepted\n" : "Convert: refused: " + refusal + "\n");
        return texture.has_value();
    }
    CJsonOut writer(out);
    writer.BeginObject();
    writer.Key("file").String(FileNameToUtf8(shown));
    writer.Key("texture");
    if (texture)
        WriteTextureFieldsJson(*texture, writer);
    else
        writer.Null();
    writer.Key("converts").Bool(texture.has_value());
    writer.Key("refusal");
    if (texture)
        writer.Null();
    else
        writer.String(FileNameToUtf8(refusal));
    writer.EndObject();
    return texture.has_value();
}
