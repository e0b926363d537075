// Hostile files, one table: every cut of each sound file, every count field set to the values
// that break arithmetic, section chains that loop or leave the file, extreme trees, overflowing
// keyframe counts, odd names. Each one is imported as the layout says or refused as damaged,
// with the host model untouched and memory in proportion to the file.
#include "abc/AbcModel.h"
#include "modellib/HostModel.h"
#include "tests/fixtures/PiecesSampleModel.h"
#include "tests/fixtures/SampleModel.h"
#include "tests/hostile/HostileConvert.h"
#include "tests/hostile/HostileFixtures.h"
#include "tests/hostile/HostileImport.h"
#include "tests/support/ImportFile.h"
#include "tools/abcimport/info/AbcInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

using namespace fixture;
using namespace hostile;

namespace
{

enum class Expect
{
    Refused,  // as a damaged file, the message holding `words`
    TooLarge, // by the size limits, the message holding `words`
    Imported, // with `meshes` meshes when that is not -1
    Either,   // whichever the bytes lead to; only what holds for every file is checked
};

struct HostileCase
{
    std::string name;
    Bytes file;
    Expect expect;
    std::string words;
    int meshes = -1;
    int triangles = -1; // over all meshes, when not -1
    // With Imported: the node whose transform leaves the joints out and refuses the skinned export,
    // when not empty.
    std::string unusableJoint = {};
};

void AddTruncations(std::vector<HostileCase>& table)
{
    for (const NamedFile& sound : SoundFiles())
    {
        table.push_back({sound.name + " whole", sound.bytes, Expect::Imported, ""});
        for (std::size_t cut = 0; cut < sound.bytes.size(); ++cut)
            table.push_back({sound.name + " cut at " + std::to_string(cut),
                             Bytes(sound.bytes.begin(), sound.bytes.begin() + cut), Expect::Refused,
                             "Damaged file: "});
    }
}

void AddCountValues(std::vector<HostileCase>& table, const Bytes& sound,
                    const std::vector<CountField>& fields)
{
    for (const CountField& field : fields)
    {
        // The place worked out from the layout must hold the count that the writer wrote.
        if (WithU32(sound, field.offset, static_cast<std::uint32_t>(field.value)) != sound &&
            !field.informational)
            ADD_FAILURE() << field.name << " is not at offset " << field.offset;
        // The largest count whose records the rest of the file could hold.
        const std::uint64_t left = sound.size() - field.offset - 4;
        const std::uint64_t fits = field.recordBytes == 0 ? left / 2 - 1 : left / field.recordBytes;
        for (std::uint64_t value : {std::uint64_t{0}, std::uint64_t{1}, fits, fits + 1})
            table.push_back({field.name + " = " + std::to_string(value),
                             WithU32(sound, field.offset, static_cast<std::uint32_t>(value)),
                             Expect::Either, ""});
        table.push_back({field.name + " = 0xFFFFFFFF" +
                             (field.informational ? " reads the same" : " is refused"),
                         WithU32(sound, field.offset, 0xFFFFFFFF),
                         field.informational ? Expect::Imported : Expect::Refused,
                         "Damaged file: "});
    }
}

void AddCountValues(std::vector<HostileCase>& table)
{
    for (const Model& model : {RichModel(), FramedModel(), SampleModel()})
        AddCountValues(table, model.Build(), CountFields(model));
    for (const pieces::Model& model : {RichPiecesModel(), pieces::PiecesSampleModel()})
        AddCountValues(table, model.Build(), CountFields(model));
}

void AddChainLinks(std::vector<HostileCase>& table)
{
    const Model model = RichModel();
    const Bytes sound = model.Build();
    const std::vector<SectionPlace> places = SectionPlaces(model);
    for (std::size_t i = 0; i < places.size(); ++i)
    {
        const SectionPlace& p = places[i];
        const auto link = [&](std::size_t target)
        { return WithU32(sound, p.next, static_cast<std::uint32_t>(target)); };
        // A first section that points into its own header begins no ABC file.
        table.push_back({p.name + " next at itself", link(p.header), Expect::Refused,
                         i == 0 ? "not an ABC file: the first section points to offset 0"
                                : "which the chain has already reached"});
        if (i > 0)
            table.push_back({p.name + " next backwards", link(places[i - 1].header),
                             Expect::Refused, "which the chain has already reached"});
        table.push_back({p.name + " next past the end", link(sound.size()), Expect::Refused,
                         "outside the file"});
        table.push_back({p.name + " next far past the end", link(0x7FFFFFFF), Expect::Refused,
                         "outside the file"});
        for (std::size_t into : {p.body + 1, p.body + 3, p.body + 7})
            if (into < sound.size())
                table.push_back({p.name + " next into a body at " + std::to_string(into),
                                 link(into), Expect::Either, ""});
    }
}

// A root with `children` children and one still animation, so that the bake walks them all.
Bytes WideTree(std::size_t children)
{
    Model m;
    // Leaf i carries index i + 1, so only the first leaf owns the triangle.
    for (std::size_t i = 0; i < children; ++i)
        m.root.children.push_back(
            Node{"leaf", static_cast<std::uint16_t>(i + 1), {}, {}, {}, {}, 0});
    m.vertices = {{{1, 2, 3}, {}, 1}, {{4, 5, 6}, {}, 1}, {{7, 8, 9}, {}, 1}};
    Triangle t;
    t.corners[1] = 1;
    t.corners[2] = 2;
    m.triangles = {t};
    m.animations = {StillAnimation(m.root, 1)};
    return m.Build();
}

// An animation whose keyframe count makes a track's byte count overflow 32 bits when multiplied
// by the 28 bytes of a transform (and by the three bytes per word of a vertex frame).
Bytes OverflowingKeyFrames(std::uint32_t keyFrames, bool withWords)
{
    Model m;
    if (withWords)
        m.root.words = {1, 2, 3};
    CWriter w;
    w.U32(1).Text("boom").S32(0).Vec({}).Vec({}).U32(keyFrames);
    // Room for a few keyframes, so that only the product of the counts gives the file away.
    w.Raw(Bytes(30 * 4, 0));
    return Chain(
        {{"Header", HeaderBody()}, {"Nodes", NodesBody(m.root)}, {"Animation", w.bytes()}});
}

// A chain of `levels` nodes, each announcing as many children as the rest of the file could
// hold, then zeros: every count alone fits the bytes left, though all together they would need
// `levels` times as many.
Bytes GreedyTree(std::size_t levels, std::size_t zeros)
{
    CWriter w;
    w.Text("Header").S32(16).Text("").Text("");
    w.Text("Nodes").S32(-1);
    const std::size_t end = w.size() + levels * 37 + zeros;
    for (std::size_t level = 0; level < levels; ++level)
    {
        w.Vec({}).Vec({}).Text("").U16(0).U8(0).U32(0);
        const std::size_t left = end - w.size() - 4;
        w.U32(static_cast<std::uint32_t>(level + 1 < levels ? left / 37 : 0));
    }
    w.Raw(Bytes(zeros, 0));
    return w.bytes();
}

Bytes NamedSection(const std::string& name, std::size_t gapBytes = 0)
{
    Model m = RichModel();
    std::vector<Section> sections = m.Sections();
    sections.insert(sections.begin() + 1, Section{name, {}, gapBytes});
    return Chain(sections);
}

// `nodes` nodes that all carry index 0, and `triangles` triangles of that index: every node's
// mesh receives all of them.
Bytes SharedIndex(std::size_t nodes, std::size_t triangles)
{
    Model m;
    m.root.children.assign(nodes - 1, Node{"copy", 0, {}, {}, {}, {}, 0});
    m.vertices.resize(3);
    m.triangles.resize(triangles);
    return m.Build();
}

void AddShapes(std::vector<HostileCase>& table)
{
    // 101 meshes of 300 triangles each would be 30300 faces from a file of 19 kB.
    table.push_back({"101 nodes sharing the index of 300 triangles", SharedIndex(101, 300),
                     Expect::TooLarge, "Too many faces (30300) or vertices (3)."});
    table.push_back({"4 nodes sharing the index of 4096 triangles", SharedIndex(4, 4096),
                     Expect::Imported, "", 4, 16384});
    table.push_back({"5 nodes sharing the index of 4096 triangles", SharedIndex(5, 4096),
                     Expect::TooLarge, "Too many faces (20480) or vertices (3)."});
    table.push_back({"tree 100000 levels deep", DeepTreeFile(100000), Expect::Refused,
                     "deeper than 1024 levels"});
    table.push_back({"tree 1024 levels deep", DeepTreeFile(1024), Expect::Imported, "", 1024});
    table.push_back(
        {"65535 children of one node", WideTree(65535), Expect::Imported, "", 65536, 1});
    table.push_back({"64 levels that each announce the rest of the file as children",
                     GreedyTree(64, 64 * 1024), Expect::Refused, "child nodes"});
    for (std::uint32_t k : {0x09249250u, 0x80000000u, 0xFFFFFFFFu, 0x55555556u})
        for (bool words : {false, true})
            table.push_back({"keyframe count " + std::to_string(k) + (words ? " with words" : ""),
                             OverflowingKeyFrames(k, words), Expect::Refused, "keyframes"});
    table.push_back({"section name of length 0", NamedSection(""), Expect::Imported, "", 4});
    table.push_back({"section name of length 65535", NamedSection(std::string(65535, 'n')),
                     Expect::Imported, "", 4});
    Bytes longNameCut = NamedSection(std::string(65535, 'n'));
    longNameCut.resize(longNameCut.size() / 2);
    table.push_back(
        {"section name of length 65535, cut", longNameCut, Expect::Refused, "Damaged file: "});
    table.push_back({"section name with a zero byte", NamedSection(std::string("Head\0er", 7)),
                     Expect::Imported, "", 4});

    // "Nodes" followed by a zero byte and more is the Nodes section: the name ends at the zero.
    Model zeroNodes = RichModel();
    std::vector<Section> sections = zeroNodes.Sections();
    sections[2].name = std::string("Nodes\0junk", 10);
    table.push_back(
        {"Nodes section named with a zero byte", Chain(sections), Expect::Imported, "", 4});
    table.push_back({"texts of zero bytes only",
                     Chain({{"Header", HeaderBody(std::string(5, '\0'), std::string(300, '\0'))},
                            {"Nodes", NodesBody({std::string(4, '\0'), 0, {}, {}, {}, {}, 0})}}),
                     Expect::Imported, "", 1});
}

// Files the fuzzer found, kept in the regression corpus: what each one gives.
Bytes Regression(const char* name)
{
    std::ifstream file(std::string(VORNICK_FUZZ_REGRESSIONS) + "/" + name, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void AddFindings(std::vector<HostileCase>& table)
{
    // Every bind value is finite, but the rest of "arm", inverse(parent bind) * bind, is not a
    // float: the meshes without joints, and no skinned export.
    table.push_back({"fuzz finding: a rest past the float's range",
                     Regression("bind-rest-past-float-range.abc"), Expect::Imported, "", 2, 2,
                     "arm"});
}

std::vector<HostileCase> Table()
{
    std::vector<HostileCase> table;
    AddTruncations(table);
    AddCountValues(table);
    AddChainLinks(table);
    AddShapes(table);
    AddFindings(table);
    return table;
}

TEST(HostileFile, IsImportedOrRefusedWithTheHostModelKept)
{
    for (const HostileCase& c : Table())
    {
        SCOPED_TRACE(c.name);
        const std::string path = WriteTempFile(c.file, "hostile.abc");
        const HostileOutcome outcome = ImportHostile(path, c.file.size());
        for (const std::string& problem : outcome.problems)
            ADD_FAILURE() << problem;
        for (const std::string& problem : ConvertHostile(path, c.file))
            ADD_FAILURE() << "converter: " << problem;
        switch (c.expect)
        {
        case Expect::Refused:
            EXPECT_EQ(outcome.status, -1);
            EXPECT_TRUE(outcome.kind == ImportStatus::Damaged ||
                        outcome.kind == ImportStatus::NotAbcFile)
                << outcome.message;
            EXPECT_NE(outcome.message.find(c.words), std::string::npos) << outcome.message;
            break;
        case Expect::TooLarge:
            EXPECT_EQ(outcome.kind, ImportStatus::TooLarge);
            EXPECT_EQ(outcome.message, c.words);
            break;
        case Expect::Imported:
            EXPECT_EQ(outcome.status, 0) << outcome.message;
            if (c.meshes >= 0)
            {
                EXPECT_EQ(outcome.meshes, c.meshes);
            }
            if (c.triangles >= 0)
            {
                EXPECT_EQ(outcome.triangles, c.triangles);
            }
            if (!c.unusableJoint.empty())
            {
                EXPECT_EQ(outcome.joints, 0);
                const auto named = [&](const Warning& w) {
                    return w.kind == WarningKind::UnusableJointTransform &&
                           w.subject == c.unusableJoint;
                };
                EXPECT_TRUE(std::any_of(outcome.warnings.begin(), outcome.warnings.end(), named));
                // --info tells why, and the skinned export is refused naming the node.
                const AbcInfo info = InspectAbcFile(path);
                const std::string quoted = "\"" + c.unusableJoint + "\"";
                EXPECT_NE(info.jointsProblem.find(quoted), std::string::npos) << info.jointsProblem;
                EXPECT_NE(info.skinnedProblem.find(quoted), std::string::npos)
                    << info.skinnedProblem;
            }
            break;
        case Expect::Either:
            break;
        }
    }
}

} // namespace

namespace
{

// A root moved by (1, 2, 3) and `vertices` vertices of it at the origin.
Bytes MovedRoot(std::size_t vertices)
{
    Model m;
    m.vertices.resize(vertices);
    m.animations = {StillAnimation(m.root, 1)};
    m.animations[0].tracks[0].transforms[0].position = {1, 2, 3};
    return m.Build();
}

// The bake costs nodes times vertices, so a model that the limits refuse is never baked.
TEST(HostileFile, ModelOverTheVertexLimitIsRefusedBeforeTheBake)
{
    HostModelPtr host = MakeHostModel();
    CAbcModel model;
    const ImportOutcome refused =
        ImportFile(model, WriteTempFile(MovedRoot(8193), "over.abc"), host.get());
    EXPECT_EQ(refused.status, ImportStatus::TooLarge);
    EXPECT_EQ(refused.faces, 0u);
    EXPECT_EQ(refused.vertices, 8193u);
    ASSERT_EQ(model.m_vertexCount, 8193u);
    EXPECT_EQ(model.m_vertices[0].position.x, 0.0f);
    EXPECT_EQ(model.m_vertices[0].position.z, 0.0f);

    const ImportOutcome imported =
        ImportFile(model, WriteTempFile(MovedRoot(8192), "at.abc"), host.get());
    EXPECT_EQ(imported.status, ImportStatus::Imported);
    EXPECT_EQ(model.m_vertices[8191].position.x, 1.0f);
    EXPECT_EQ(model.m_vertices[8191].position.z, 3.0f);
}

} // namespace
