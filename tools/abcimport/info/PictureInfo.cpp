/*
 * Reports what converting a picture into a DTX texture would give, as lines or as one JSON object,
 * and returns whether the picture is accepted. WritePictureInfo runs the conversion once, and the
 * refusal it yields steers the rest: an accepted picture is described from its size and the
 * planned header, a refused one only by the reason. The header's fields go through the same
 * writers as those of a texture read from a file, so both reports show them alike.
 */
#include "tools/abcimport/info/InfoCommand.h"

#include "tools/abcimport/info/TextureFields.h"
#include "tools/abcimport/output/NameText.h"
#include "words/ConverterLines.h"
#include "json/JsonOut.h"

namespace
{

void WriteText(const PictureTexture& texture, const DtxRequest& request, std::ostream& out)
{
    out << "Picture: PNG " << texture.width << 'x' << texture.height << '\n';
    // The field writer takes a whole DtxTexture, so one is made here from the planned header
    // alone, its other two members left empty.
    WriteTextureFieldsText({texture.plan.header, {}, {}}, out);
    out << "Header: " << (request.likePath.empty() ? "new" : "kept from " + request.likePath)
        << '\n';
    if (texture.plan.alphaWrittenZero)
        out << "Alpha: written 0 everywhere, as " << request.likePath << " has it\n";
    for (const Warning& warning : texture.plan.warnings)
        out << "warning: " << WarningLine(warning) << '\n';
}

void WriteJson(const PictureTexture& texture, const DtxRequest& request, CJsonOut& json)
{
    json.Key("picture").BeginObject();
    json.Key("width").Number(std::int64_t{texture.width});
    json.Key("height").Number(std::int64_t{texture.height});
    json.EndObject();
    json.Key("texture");
    WriteTextureFieldsJson({texture.plan.header, {}, {}}, json);
    json.Key("header").String(request.likePath.empty() ? "new" : "kept");
    json.Key("like");
    // Null goes with "new" above: no path was given to take the header from.
    if (request.likePath.empty())
        json.Null();
    else
        json.String(FileNameToUtf8(request.likePath));
    json.Key("alphaWrittenZero").Bool(texture.plan.alphaWrittenZero);
    json.Key("warnings").BeginArray();
    for (const Warning& warning : texture.plan.warnings)
        json.String(FileNameToUtf8(WarningLine(warning)));
    json.EndArray();
}

} // namespace

bool WritePictureInfo(const std::string& path, const std::string& shown, const DtxRequest& request,
                      bool json, std::ostream& out)
{
    const PictureTexture texture = PictureToTexture(path, request, false);
    const bool converts = texture.refusal == PictureTexture::Refusal::None;
    if (!json)
    {
        out << shown << '\n';
        if (converts)
            WriteText(texture, request, out);
        out << (converts ? "Convert: accepted\n" : "Convert: refused: " + texture.words + "\n");
        return converts;
    }
    CJsonOut writer(out);
    writer.BeginObject();
    writer.Key("file").String(FileNameToUtf8(shown));
    // A refused picture still gets "picture" and "texture", as null, but the keys WriteJson adds
    // after them ("header", "like", "alphaWrittenZero", "warnings") are then absent.
    if (converts)
        WriteJson(texture, request, writer);
    else
    {
        writer.Key("picture").Null();
        writer.Key("texture").Null();
    }
    writer.Key("converts").Bool(converts);
    writer.Key("refusal");
    if (converts)
        writer.Null();
    else
        writer.String(FileNameToUtf8(texture.words));
    writer.EndObject();
    return converts;
}
