/*
 * Writes the report as one JSON object, in a fixed order of keys. The helpers write into the
 * object that is open when they are called, so whoever opens an object or array also closes it. A
 * text that has nothing to say becomes null rather than an empty string, and its key stays
 * present; only the skins are dropped altogether when they were not looked for. Names from the
 * model are converted to UTF-8 on the way out, and file names go through a conversion of their
 * own.
 */
#include "tools/abcimport/info/AbcInfo.h"
#include "tools/abcimport/output/NameText.h"
#include "words/ConverterLines.h"
#include "json/JsonOut.h"

namespace
{

// For names and texts that are raw bytes of the file. Texts that the program words itself go to
// String directly.
void Name(CJsonOut& json, const char* key, const std::string& bytes)
{
    json.Key(key).String(BytesToUtf8(bytes));
}

// Keeps the key in place when the text is empty, so a script can test for null instead of for a
// missing key.
void OptionalText(CJsonOut& json, const char* key, const std::string& text)
{
    json.Key(key);
    if (text.empty())
        json.Null();
    else
        json.String(text);
}

void WriteChain(const AbcInfo& info, CJsonOut& json)
{
    json.Key("chain").BeginArray();
    for (const InfoSection& section : info.chain)
    {
        json.BeginObject();
        Name(json, "name", section.name);
        // The unsigned 64-bit offset needs a cast, because braces reject a narrowing conversion.
        // The 32-bit and 16-bit values elsewhere use braces, as each of their values fits in 64
        // signed bits.
        json.Key("offset").Number(static_cast<std::int64_t>(section.offset));
        json.Key("next").Number(std::int64_t{section.next});
        OptionalText(json, "readAs", section.readAs);
        OptionalText(json, "note", section.note);
        json.EndObject();
    }
    json.EndArray();
    OptionalText(json, "chainProblem", info.chainProblem);
}

// Writes a whole object for the node and nests the children in it by recursion; a leaf gets an
// empty array.
void WriteNode(const InfoNode& node, CJsonOut& json)
{
    json.BeginObject();
    Name(json, "name", node.name);
    json.Key("index").Number(std::int64_t{node.index});
    json.Key("vertices").Number(static_cast<std::int64_t>(node.vertices));
    json.Key("triangles").Number(static_cast<std::int64_t>(node.triangles));
    json.Key("children").BeginArray();
    for (const InfoNode& child : node.children)
        WriteNode(child, json);
    json.EndArray();
    json.EndObject();
}

// Writes members only: the caller has already opened the "model" object and closes it afterwards.
void WriteModel(const InfoModel& model, CJsonOut& json)
{
    json.Key("header").BeginObject();
    Name(json, "text1", model.headerText1);
    Name(json, "text2", model.headerText2);
    json.EndObject();
    json.Key("geometry").BeginObject();
    json.Key("wordTableCount").Number(std::int64_t{model.wordTableCount});
    json.Key("triangles").Number(std::int64_t{model.triangles});
    json.Key("vertices").Number(std::int64_t{model.vertices});
    json.Key("value").Number(std::int64_t{model.geometryValue});
    json.EndObject();
    // The key is written here because WriteNode writes just the value, which also lets it serve
    // for array elements.
    json.Key("nodes");
    WriteNode(model.root, json);
    json.Key("animations").BeginArray();
    for (const InfoAnimation& animation : model.animations)
    {
        json.BeginObject();
        Name(json, "name", animation.name);
        json.Key("keyFrames").Number(std::int64_t{animation.keyFrames});
        json.EndObject();
    }
    json.EndArray();
    json.Key("animDims").BeginArray();
    for (const auto& dims : model.animDims)
    {
        json.BeginArray();
        for (const float value : dims)
            json.Number(value);
        json.EndArray();
    }
    json.EndArray();
    json.Key("trackLayout").String(model.trackLayout);
    json.Key("vertexAnimatedNodes").BeginArray();
    for (const InfoVertexAnimatedNode& node : model.vertexAnimated)
    {
        json.BeginObject();
        Name(json, "name", node.name);
        json.Key("words").Number(std::int64_t{node.words});
        // One number per animation, in the order of the "animations" array above, so the two can
        // be matched by position.
        json.Key("keyFrames").BeginArray();
        for (const std::uint32_t keyFrames : node.keyFrames)
            json.Number(std::int64_t{keyFrames});
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
}

} // namespace

void WriteInfoJson(const AbcInfo& info, std::ostream& out)
{
    CJsonOut json(out);
    json.BeginObject();
    json.Key("file").String(FileNameToUtf8(info.file));
    json.Key("format").String(info.lta ? "lta" : "abc");
    json.Key("readWarnings").BeginArray();
    for (const Warning& warning : info.readWarnings)
        json.String(WarningLine(warning));
    json.EndArray();
    WriteChain(info, json);
    json.Key("model");
    // At most one kind of model is written, the geometry model first if both were set. The braces
    // of the object are written here for both kinds; with neither, the value is null.
    if (info.model || info.pieces)
    {
        json.BeginObject();
        if (info.model)
            WriteModel(*info.model, json);
        else
            WritePiecesInfoJson(*info.pieces, json);
        json.EndObject();
    }
    else
        json.Null();
    OptionalText(json, "loadProblem", info.loadProblem);
    json.Key("imports").Bool(info.imports);
    OptionalText(json, "refusal", info.refusal);
    OptionalText(json, "jointsLeftOut", info.jointsProblem);
    OptionalText(json, "skinnedRefusal", info.skinnedProblem);
    // Unset skins leave the key out, while a search that found nothing gives an empty array.
    if (info.skins)
    {
        json.Key("skins").BeginArray();
        for (std::size_t index = 0; index < info.skins->paths.size(); ++index)
        {
            // The source holds for the whole set, while the origin is kept per skin, at the same
            // index as its path.
            const bool listed = info.skins->source == SkinSource::List;
            const std::string& from = info.skins->from[index];
            json.BeginObject();
            json.Key("textureIndex").Number(static_cast<std::int64_t>(index));
            json.Key("path").String(FileNameToUtf8(info.skins->paths[index]));
            // A listed skin is "list" whatever its origin says. Otherwise an empty origin means
            // "beside" the model, and a filled one means "folder".
            json.Key("found").String(listed ? "list" : from.empty() ? "beside" : "folder");
            // The same origin text is named "line" for a listed skin and "folder" for one that was
            // searched for; an empty one is omitted.
            if (!from.empty())
                json.Key(listed ? "line" : "folder").String(FileNameToUtf8(from));
            json.EndObject();
        }
        json.EndArray();
    }
    json.EndObject();
}
