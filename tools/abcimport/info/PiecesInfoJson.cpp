/*
 * Writes a described model as JSON members into an object the caller has already opened.
 * WritePiecesInfoJson fixes the order of the sections, and small helpers write a key together with
 * its value so that the two cannot come apart. Everything goes straight to the one CJsonOut, with
 * no tree built first, so each Begin needs its End on the same path and each Key exactly one
 * value. Where a value does not exist, null usually stands under its key; a child model without a
 * record is the exception and lacks the record's keys.
 */
#include "tools/abcimport/info/PiecesInfo.h"
#include "tools/abcimport/output/NameText.h"
#include "words/ConverterLines.h"

namespace
{

// For names and texts that are the model file's raw bytes; paths on this system go through
// FileNameToUtf8 instead.
void Name(CJsonOut& json, const char* key, const std::string& bytes)
{
    json.Key(key).String(BytesToUtf8(bytes));
}

template <std::size_t N> void Floats(CJsonOut& json, const char* key, const std::array<float, N>& v)
{
    json.Key(key).BeginArray();
    for (const float value : v)
        json.Number(value);
    json.EndArray();
}

// Takes the narrower unsigned fields as well, which widen to size_t without loss; the largest
// 32-bit value, 4294967295, still fits the signed 64-bit number written.
void Count(CJsonOut& json, const char* key, std::size_t value)
{
    json.Key(key).Number(static_cast<std::int64_t>(value));
}

// The tree as nested objects, written from the depth-first list: each node's object stays open
// until a node no deeper than it comes.
void WriteNodeTree(const std::vector<PiecesInfoNode>& nodes, CJsonOut& json)
{
    // The caller has written the key already, so an empty tree must still give a value.
    if (nodes.empty())
    {
        json.Null();
        return;
    }
    // Counts the nodes whose object and "children" array are both still open. The list must start
    // with its only node of depth 0, as the whole tree is the value of a single key.
    std::size_t open = 0;
    for (const PiecesInfoNode& node : nodes)
    {
        // Depths 0, 1, 1 show the steps: the root leaves open at 1, the first child at 2. The
        // second child finds 2 > 1 and closes its sibling, then opens itself. The loop after the
        // list closes the two that remain, the child before the root.
        for (; open > node.depth; --open)
            json.EndArray().EndObject();
        json.BeginObject();
        Name(json, "name", node.name);
        Count(json, "index", node.index);
        Count(json, "flags", node.flags);
        json.Key("children").BeginArray();
        ++open;
    }
    for (; open > 0; --open)
        json.EndArray().EndObject();
}

void WriteHeader(const PiecesInfoModel& model, CJsonOut& json)
{
    Count(json, "version", model.version);
    json.Key("header").BeginObject();
    // The counts share this object with "command", "radius" and "lodDistances", so a count of one
    // of those names would give a duplicate key.
    for (const PiecesInfoCount& count : model.counts)
        Count(json, count.name, count.value);
    Name(json, "command", model.command);
    json.Key("radius").Number(model.radius);
    json.Key("lodDistances").BeginArray();
    for (const float distance : model.lodDistances)
        json.Number(distance);
    json.EndArray();
    json.EndObject();
}

void WritePieces(const PiecesInfoModel& model, CJsonOut& json)
{
    json.Key("pieces").BeginArray();
    for (const PiecesInfoPiece& piece : model.pieces)
    {
        json.BeginObject();
        Name(json, "name", piece.name);
        Count(json, "textureIndex", piece.textureIndex);
        // The key is written for every piece, with null where the version stores no weight, so
        // that a script need not test for the key.
        json.Key("lodWeight");
        if (piece.lodWeight)
            json.Number(*piece.lodWeight);
        else
            json.Null();
        json.Key("lods").BeginArray();
        for (const PiecesInfoPiece::Level& level : piece.levels)
        {
            json.BeginObject();
            Count(json, "triangles", level.triangles);
            Count(json, "vertices", level.vertices);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
}

// What became of a child model: its fate as a word, the file found, the animations taken and the
// whole in words.
void WriteChildRecord(const ChildModelRecord& record, CJsonOut& json)
{
    json.Key("lookedFor").String(FileNameToUtf8(record.lookedFor));
    json.Key("fate").String(ChildModelFateName(record.fate));
    json.Key("path");
    if (record.path.empty())
        json.Null();
    else
        json.String(FileNameToUtf8(record.path));
    // Together these two give a range in the report's animations: a first of 5 with 2 taken means
    // entries 5 and 6.
    Count(json, "firstAnimation", record.firstAnimation);
    Count(json, "animationsTaken", record.animations);
    json.Key("description").String(FileNameToUtf8(ChildModelFateText(record)));
}

void WriteAnimations(const PiecesInfoModel& model, CJsonOut& json)
{
    json.Key("animations").BeginArray();
    for (const PiecesInfoAnimation& animation : model.animations)
    {
        json.BeginObject();
        Name(json, "name", animation.name);
        Count(json, "keys", animation.keys);
        Count(json, "lengthMs", animation.lengthMs);
        Count(json, "interpolationMs", animation.interpolationMs);
        // An index into the "childModels" array, where 0 is the model itself.
        Count(json, "childModel", animation.childModel);
        Floats(json, "dims", animation.dims);
        // Holds just the keys with a command, so its length can be less than "keys" above.
        json.Key("keyCommands").BeginArray();
        for (const PiecesInfoKey& key : animation.commands)
        {
            json.BeginObject();
            Count(json, "timeMs", key.timeMs);
            Name(json, "command", key.command);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
}

} // namespace

void WritePiecesInfoJson(const PiecesInfoModel& model, CJsonOut& json)
{
    WriteHeader(model, json);
    WritePieces(model, json);
    json.Key("nodes");
    WriteNodeTree(model.nodes, json);
    json.Key("weightSets").BeginArray();
    for (const PiecesInfoWeightSet& set : model.weightSets)
    {
        json.BeginObject();
        Name(json, "name", set.name);
        json.Key("values").BeginArray();
        for (const float value : set.values)
            json.Number(value);
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.Key("childModels").BeginArray();
    for (const PiecesInfoChildModel& child : model.childModels)
    {
        json.BeginObject();
        json.Key("fileName");
        // The first entry is told by its address, not by an empty name, so a child stored with an
        // empty name still shows as a string. The loop must therefore go by reference: a copy
        // would never compare equal.
        if (&child == &model.childModels.front())
            json.Null();
        else
            json.String(BytesToUtf8(child.fileName));
        Count(json, "id", child.id);
        if (child.record)
            WriteChildRecord(*child.record, json);
        json.EndObject();
    }
    json.EndArray();
    WriteAnimations(model, json);
    json.Key("sockets").BeginArray();
    for (const PiecesInfoSocket& socket : model.sockets)
    {
        json.BeginObject();
        Name(json, "name", socket.name);
        Name(json, "node", socket.node);
        Floats(json, "position", socket.position);
        Floats(json, "rotation", socket.rotation);
        json.EndObject();
    }
    json.EndArray();
    json.Key("animBindings").BeginArray();
    // Blocks carry no name and are matched to child models by position, so an empty block is
    // written as an empty array and not skipped.
    for (const auto& block : model.bindings)
    {
        json.BeginArray();
        for (const PiecesInfoBinding& binding : block)
        {
            json.BeginObject();
            Name(json, "animation", binding.animation);
            Floats(json, "dims", binding.dims);
            Floats(json, "translation", binding.translation);
            json.EndObject();
        }
        json.EndArray();
    }
    json.EndArray();
}
