// The Linux side of the Windows build's round trip through the modeller, for the Wine tests:
//   export_reference --export SOURCE.abc OUT.abc   imports SOURCE with its joints into the model
//                                                  library and writes the model's export, as
//                                                  LTA text when OUT ends in .lta
//   export_reference --meshes SOURCE.abc OUT.abc   the same with the meshes alone, as a modeller
//                                                  without joints holds them
//   export_reference --fields FILE.abc OUT.json    every field of a file of pieces (or of LTA
//                                                  text, as read), as JSON, for compare_json.py
//                                                  to compare float by float
// Exit status 0 on success, 1 on a refusal or a file that cannot be read or written, 2 on bad
// arguments.
#include "abc/AbcFileOutput.h"
#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "abc/AbcPiecesWriter.h"
#include "abc/AbcWriteError.h"
#include "export/CarriedModelReader.h"
#include "export/RunExport.h"
#include "framework/CFile.h"
#include "import/RunImport.h"
#include "lta/LtaReader.h"
#include "lta/LtaWriter.h"
#include "modellib/HostModel.h"
#include "modellib/LinkedJointFunctions.h"
#include "modellib/LinkedReadFunctions.h"
#include "words/ImportRefusal.h"
#include "json/JsonOut.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

namespace
{

// The comparison is case-sensitive, so "OUT.LTA" is not taken as text. The length is tested first
// because size() - 4 would wrap round on a shorter path and make compare throw.
bool IsLta(const std::string& path)
{
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".lta") == 0;
}

// Imports the source into a fresh host model, then exports from that model. Returns 1 when either
// step refuses, with its message on stderr; exceptions pass through to main.
int Export(const std::string& source, const std::string& out, bool withJoints)
{
    HostModelPtr host = MakeHostModel();
    const msJointFunctions joints = LinkedJointFunctions();
    ImportOptions importOptions;
    importOptions.joints = withJoints;
    // The table is passed by address and must outlive RunImport. It is set for --meshes too, where
    // the flag above is what differs.
    importOptions.jointFunctions = &joints;
    // The import's own models are not looked at again. The export starts from the host model
    // alone, so what is written has been through the modeller's form.
    CAbcModel geometry;
    CAbcPiecesModel pieces;
    const ImportOutcome imported =
        RunImport(ImportInput::Streamed(source), importOptions, {geometry, pieces}, host.get());
    if (!imported.Imported())
    {
        std::fprintf(stderr, "export_reference: %s\n", ImportMessage(imported).c_str());
        return 1;
    }
    const msReadFunctions readers = LinkedReadFunctions();
    // The reader of the block's real text, so items the import put in the comment can come back in
    // the export.
    const ExportOutcome exported = RunExport(host.get(), {&readers, ReadCarriedModelBlock});
    if (!exported.Exported())
    {
        std::fprintf(stderr, "export_reference: %s\n", exported.problem.c_str());
        return 1;
    }
    if (IsLta(out))
    {
        std::string text;
        Warnings warnings;
        // The text is built whole in memory before the output is written. Its warnings are not
        // printed and don't change the exit status.
        WriteLta(*exported.model, text, warnings);
        WriteBytesToFile(std::vector<std::uint8_t>(text.begin(), text.end()), out);
    }
    else
    {
        // No status is looked at here, so a failure reaches the exit status as an exception caught
        // in main.
        CAbcPiecesWriter(*exported.model).WriteFile(out);
    }
    return 0;
}

// The Put overloads write a bare value: the caller writes the key first, or has an array open. The
// string's stored length is written beside its text, so a difference in either shows in the
// comparison.
void Put(CJsonOut& j, const AbcString& s)
{
    // The braces refuse a narrowing conversion, so a field changed to a type that doesn't fit in
    // 64 signed bits stops the build instead of changing the numbers.
    j.BeginObject().Key("length").Number(std::int64_t{s.length});
    j.Key("text").Bytes(s.text.Bytes()).EndObject();
}

void Put(CJsonOut& j, const Vec3& v)
{
    j.BeginArray().Real(v.x).Real(v.y).Real(v.z).EndArray();
}

// The w comes last: no rotation is [0, 0, 0, 1].
void Put(CJsonOut& j, const Quaternion& q)
{
    j.BeginArray().Real(q.x).Real(q.y).Real(q.z).Real(q.w).EndArray();
}

// Two nested arrays, [[x, y, z], [x, y, z, w]].
void Put(CJsonOut& j, const AbcTransform& t)
{
    j.BeginArray();
    Put(j, t.position);
    Put(j, t.rotation);
    j.EndArray();
}

// Writes a key and an array, calling each once per item to write exactly one value. An empty
// container still gives its key with an empty array, so the layout doesn't depend on the content.
// An object must be open when it is called.
template <class Item, class Each>
void List(CJsonOut& j, const char* key, const Item& items, Each each)
{
    j.Key(key).BeginArray();
    for (const auto& item : items)
        each(item);
    j.EndArray();
}

// The counts are the ones stored in the header, not sizes taken from the arrays, so a header that
// disagrees with its content shows up.
void PutHeader(CJsonOut& j, const AbcPiecesHeader& h)
{
    j.Key("header").BeginObject();
    // The values are held as 32 bits without a sign, and widened to 64 when written, so 0xFFFFFFFF
    // would appear as 4294967295 and not as -1.
    const std::pair<const char*, std::uint32_t> counts[] = {{"version", h.version},
                                                            {"keyFrameCount", h.keyFrameCount},
                                                            {"animationCount", h.animationCount},
                                                            {"nodeCount", h.nodeCount},
                                                            {"pieceCount", h.pieceCount},
                                                            {"childModelCount", h.childModelCount},
                                                            {"triangleCount", h.triangleCount},
                                                            {"vertexCount", h.vertexCount},
                                                            {"weightCount", h.weightCount},
                                                            {"lodCount", h.lodCount},
                                                            {"socketCount", h.socketCount},
                                                            {"weightSetCount", h.weightSetCount},
                                                            {"stringCount", h.stringCount},
                                                            {"stringLengths", h.stringLengths}};
    for (const auto& [key, value] : counts)
        j.Key(key).Number(std::int64_t{value});
    j.Key("command");
    Put(j, h.command);
    j.Key("radius").Real(h.radius);
    List(j, "reserved", h.reserved, [&](std::uint8_t b) { j.Number(std::int64_t{b}); });
    List(j, "lodDistances", h.lodDistances, [&](float d) { j.Real(d); });
    j.EndObject();
}

void PutVertex(CJsonOut& j, const AbcPiecesVertex& v)
{
    j.BeginObject().Key("weightCount").Number(std::int64_t{v.weightCount});
    // Written as a plain number: the 0xCDCD an export stores appears as 52685.
    j.Key("lodLink").Number(std::int64_t{v.lodLink});
    j.Key("weights").BeginArray();
    // Bounded by both the stored count and the slots the vertex has, so a larger count can't read
    // past the weights. The count above is still written as it was read.
    for (std::size_t w = 0; w < v.weightCount && w < v.weights.size(); ++w)
    {
        j.BeginObject().Key("node").Number(std::int64_t{v.weights[w].node}).Key("offset");
        Put(j, v.weights[w].offset);
        j.Key("bias").Real(v.weights[w].bias).EndObject();
    }
    j.EndArray().Key("position");
    Put(j, v.position);
    j.Key("normal");
    Put(j, v.normal);
    j.EndObject();
}

void PutPiece(CJsonOut& j, const AbcPiecesPiece& p)
{
    j.BeginObject().Key("textureIndex").Number(std::int64_t{p.textureIndex});
    j.Key("specularPower").Real(p.specularPower).Key("specularScale").Real(p.specularScale);
    j.Key("lodWeight").Real(p.lodWeight).Key("unknown").Number(std::int64_t{p.unknown});
    j.Key("name");
    Put(j, p.name);
    List(j, "lods", p.lods,
         [&](const AbcPiecesLod& lod)
         {
             // List writes a key, so each level of detail needs its own object around its two
             // lists.
             j.BeginObject();
             List(j, "triangles", lod.triangles,
                  [&](const AbcPiecesTriangle& t)
                  {
                      // One flat array of nine numbers, u, v and vertex index for each corner in
                      // the order stored, such as 0.5, 1, 2 for the first corner.
                      j.BeginArray();
                      for (int c = 0; c < 3; ++c)
                          j.Real(t.uv[c].u).Real(t.uv[c].v).Number(std::int64_t{t.vertexIndex[c]});
                      j.EndArray();
                  });
             List(j, "vertices", lod.vertices, [&](const AbcPiecesVertex& v) { PutVertex(j, v); });
             j.EndObject();
         });
    j.EndObject();
}

// The transforms are one flat list, node by node, with a transform per key in each. With 3 keys
// and 2 nodes, items 0 to 2 are the first node's and 3 to 5 the second's.
void PutAnimation(CJsonOut& j, const AbcPiecesAnimation& a)
{
    j.BeginObject().Key("dims");
    Put(j, a.dims);
    j.Key("name");
    Put(j, a.name);
    j.Key("unknown").Number(std::int64_t{a.unknown});
    j.Key("interpolationMs").Number(std::int64_t{a.interpolationMs});
    List(j, "keys", a.keys,
         [&](const AbcPiecesKey& k)
         {
             j.BeginObject().Key("timeMs").Number(std::int64_t{k.timeMs}).Key("command");
             Put(j, k.command);
             j.EndObject();
         });
    List(j, "transforms", a.transforms, [&](const AbcTransform& t) { Put(j, t); });
    j.EndObject();
}

// Reads either kind of file into the same model type, so a binary file and its text form give JSON
// of one layout that can be compared directly. Returns 1 when a file can't be opened or written;
// errors while reading come out as exceptions.
int Fields(const std::string& path, const std::string& out)
{
    CAbcPiecesModel m;
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead))
    {
        std::fprintf(stderr, "export_reference: cannot open %s\n", path.c_str());
        return 1;
    }
    if (IsLta(path))
    {
        Warnings warnings;
        ReadLta(file, m, warnings);
    }
    else
    {
        // The archive works on the open file and is declared after it, in an inner block, so it
        // ends before the file does.
        CArchive archive(&file, CArchive::load);
        m.Serialize(archive);
    }
    std::string text;
    {
        // Appends to text, which it is given by reference. The inner block ends the writer before
        // text goes to the file.
        CJsonOut j(text, CJsonOut::Layout::kIndented);
        j.BeginObject();
        PutHeader(j, m.m_header);
        // A field of its own in the model, apart from the header's weightCount, so both are
        // compared.
        j.Key("piecesWeightCount").Number(std::int64_t{m.m_piecesWeightCount});
        List(j, "pieces", m.m_pieces, [&](const AbcPiecesPiece& p) { PutPiece(j, p); });
        // Nodes stay a flat list in stored order, with the tree told by childCount and parent. A
        // root's parent is -1, which the signed 64-bit number keeps.
        List(j, "nodes", m.m_nodes,
             [&](const AbcPiecesNode& n)
             {
                 j.BeginObject().Key("name");
                 Put(j, n.name);
                 j.Key("index")
                     .Number(std::int64_t{n.index})
                     .Key("flags")
                     .Number(std::int64_t{n.flags});
                 j.Key("bind").BeginArray();
                 // Sixteen numbers row by row, with the translation at places 3, 7 and 11.
                 for (const float f : n.bind)
                     j.Real(f);
                 j.EndArray().Key("childCount").Number(std::int64_t{n.childCount});
                 j.Key("parent").Number(std::int64_t{n.parent}).EndObject();
             });
        List(j, "weightSets", m.m_weightSets,
             [&](const AbcPiecesWeightSet& w)
             {
                 j.BeginObject().Key("name");
                 Put(j, w.name);
                 List(j, "values", w.values, [&](float v) { j.Real(v); });
                 j.EndObject();
             });
        List(j, "childModels", m.m_childModels,
             [&](const AbcPiecesChildModel& c)
             {
                 j.BeginObject().Key("fileName");
                 Put(j, c.fileName);
                 j.Key("id").Number(std::int64_t{c.id});
                 List(j, "transforms", c.transforms, [&](const AbcTransform& t) { Put(j, t); });
                 j.EndObject();
             });
        List(j, "animations", m.m_animations,
             [&](const AbcPiecesAnimation& a) { PutAnimation(j, a); });
        // The node is an index into the list of nodes above, not a name.
        List(j, "sockets", m.m_sockets,
             [&](const AbcPiecesSocket& s)
             {
                 j.BeginObject().Key("node").Number(std::int64_t{s.node}).Key("name");
                 Put(j, s.name);
                 j.Key("rotation");
                 Put(j, s.rotation);
                 j.Key("position");
                 Put(j, s.position);
                 j.EndObject();
             });
        // An array of arrays: the outer one runs by child model, the first being the model itself,
        // and the inner one by animation. That is why the callback opens an array here and not an
        // object.
        List(j, "animBindings", m.m_animBindings,
             [&](const abc::Array<AbcPiecesAnimBinding>& block)
             {
                 j.BeginArray();
                 for (const AbcPiecesAnimBinding& b : block)
                 {
                     j.BeginObject().Key("animation");
                     Put(j, b.animation);
                     j.Key("dims");
                     Put(j, b.dims);
                     j.Key("translation");
                     Put(j, b.translation);
                     j.EndObject();
                 }
                 j.EndArray();
             });
        List(j, "sections", m.m_keptSections,
             [&](const AbcKeptSection& s)
             {
                 j.BeginObject().Key("name");
                 Put(j, s.name);
                 j.Key("known").Number(std::int64_t{s.known});
                 // Raw bytes as a list of numbers, which JSON can hold whatever their values, so a
                 // difference can be placed at one byte.
                 List(j, "bytes", s.bytes, [&](std::uint8_t b) { j.Number(std::int64_t{b}); });
                 j.EndObject();
             });
        j.EndObject();
    }
    // Opened once the input has been read in full, so a failed read leaves an earlier output as it
    // was. Binary mode keeps the line ends the same on each platform.
    std::ofstream file_out(out, std::ios::binary);
    file_out << text;
    // Closed before the test below, because buffered text may first fail to reach the disk here.
    // The one test then covers opening, writing and closing.
    file_out.close();
    if (!file_out)
    {
        std::fprintf(stderr, "export_reference: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // argv[1] is read just when argc is 4, the program's name and three arguments, which also
    // means that argv[2] and argv[3] exist once the mode is accepted.
    const std::string mode = argc == 4 ? argv[1] : "";
    if (mode != "--export" && mode != "--meshes" && mode != "--fields")
    {
        std::fprintf(stderr, "usage: export_reference --export|--meshes SOURCE.abc OUT.abc\n"
                             "       export_reference --fields FILE.abc OUT.json\n");
        return 2;
    }
    try
    {
        // --export and --meshes take the same path and differ in the last argument, whether joints
        // are imported.
        return mode == "--fields" ? Fields(argv[2], argv[3])
                                  : Export(argv[2], argv[3], mode == "--export");
    }
    catch (const std::exception& e)
    {
        // Names the input file, whichever step threw, and gives the same status as a refusal.
        std::fprintf(stderr, "export_reference: %s: %s\n", argv[2], e.what());
        return 1;
    }
}
