// Files of the later versions that break the layout: each is refused with one CAbcFileError
// naming the section, the record and the offset, and leaves the model empty.
#include "tests/fixtures/PiecesFixture.h"
#include "tests/support/PiecesLoadHelpers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fixture;
using namespace fixture::pieces;

namespace
{

// Holds damaged model files as data and runs them through one loading loop. A case starts from the
// OneTriangle fixture and is spoilt in one of two ways: Edited changes the model before it is
// encoded, while EditedSections changes the encoded sections before Chain joins them, so that one
// section can contradict another. Cases gathers the results with the text expected in the error,
// and the test loads them one after another into a fresh model.
struct DamagedCase
{
    std::string name;
    Bytes file;
    // Compared as a prefix of Where(), so a shorter text such as "Pieces section" leaves the piece
    // and level open.
    std::string where;
    // May stand anywhere in Problem(), so the offsets around it need not be spelt out here.
    std::string words;
};

Bytes Edited(const std::function<void(pieces::Model&)>& edit)
{
    pieces::Model m = OneTriangle();
    edit(m);
    return m.Build();
}

Bytes EditedSections(const std::function<void(std::vector<Section>&)>& edit)
{
    // The edits address sections by position: 0 is Header, 1 Pieces, 2 Nodes and 4 Animation. A
    // new order in the fixture would make them spoil the wrong section.
    std::vector<Section> sections = OneTriangle().Sections();
    edit(sections);
    return Chain(sections);
}

std::vector<DamagedCase> Cases()
{
    std::vector<DamagedCase> cases;
    cases.push_back({"bytes left over after a section's records",
                     EditedSections([](std::vector<Section>& s) { s[1].gapAfter = 3; }),
                     "Pieces section, end of section", "but the section runs to offset"});
    // The refusal is expected from the end-of-section check, not from a field. The words hold an
    // absolute offset, so this case depends on the exact size of the fixture's encoded Header.
    cases.push_back({"a header too short for its fields",
                     EditedSections([](std::vector<Section>& s) { s[0].body.resize(70); }),
                     "Header section, end of section", "the records end at offset 138"});
    // The triangle has three vertices, numbered 0 to 2, so 3 is the first number out of range.
    cases.push_back(
        {"a corner past the level's vertices",
         Edited([](pieces::Model& m) { m.pieces[0].lods[0].triangles[0].corners[1].vertex = 3; }),
         "Pieces section, piece 0, level of detail 0", "corner 1 of triangle 0 names vertex 3"});
    cases.push_back(
        {"a weight on a node the model lacks",
         Edited([](pieces::Model& m) { m.pieces[0].lods[0].vertices[2].weights[0].node = 1; }),
         "Pieces section, piece 0, level of detail 0", "node 1 is named at offset"});
    // This case and the next sit just outside the two ends of the permitted range: 0 and 7
    // weights, where 1 to 6 are allowed.
    cases.push_back(
        {"a vertex without weights",
         Edited([](pieces::Model& m) { m.pieces[0].lods[0].vertices[0].weights.clear(); }),
         "Pieces section", "vertex 0 at offset"});
    cases.push_back(
        {"a vertex of seven weights",
         Edited([](pieces::Model& m) { m.pieces[0].lods[0].vertices[1].weights.resize(7); }),
         "Pieces section", "has 7 weights; a vertex has 1 to 6"});
    // Byte 4 of the Pieces body is the low byte of its piece count. The Header keeps saying 1, so
    // the two counts disagree.
    cases.push_back({"a piece count other than the Header's",
                     EditedSections([](std::vector<Section>& s) { s[1].body[4] = 2; }),
                     "Pieces section, counts", "the section holds 2 pieces"});
    cases.push_back({"a node tree smaller than the Header announces",
                     EditedSections(
                         [](std::vector<Section>& s)
                         {
                             // Just the Header body is taken from the two-node model. The Nodes
                             // section still holds the root alone, so reading fails when node 1 is
                             // due.
                             pieces::Model two = OneTriangle();
                             two.root.children = {{"child", 1, 0, Translation({}), {}}};
                             s[0].body = two.HeaderBody();
                         }),
                     "Nodes section, node 1", "the node tree ends at offset"});
    cases.push_back({"a node with more children than the Header's nodes",
                     EditedSections(
                         [](std::vector<Section>& s)
                         {
                             // The reverse of the case above: the Nodes body has two nodes and the
                             // Header announces one. The root uses up that one, which leaves room
                             // for 0 children.
                             pieces::Model more = OneTriangle();
                             more.root.children = {{"a", 1, 0, Translation({}), {}}};
                             s[2].body = more.NodesBody();
                         }),
                     "Nodes section, node 0", "leave room for 0"});
    cases.push_back({"an Animation section missing though animations are announced",
                     EditedSections(
                         [](std::vector<Section>& s)
                         {
                             pieces::Model m = OneTriangle();
                             m.animations = {{}};
                             s[0].body = m.HeaderBody();
                             s.erase(s.begin() + 4);
                         }),
                     "Animation section", "the file has no Animation section, though"});
    cases.push_back({"a socket on a node the model lacks",
                     Edited(
                         [](pieces::Model& m) {
                             m.sockets = {{5, "Head", {}, {}}};
                         }),
                     "Sockets section, socket 0", "node 5 is named"});
    return cases;
}

} // namespace

TEST(AbcPiecesDamaged, IsRefusedNamingSectionRecordAndOffset)
{
    for (const DamagedCase& c : Cases())
    {
        SCOPED_TRACE(c.name);
        CAbcPiecesModel model;
        try
        {
            LoadPiecesBytes(model, c.file);
            // ADD_FAILURE records the failure and goes on, where FAIL would leave the test and
            // skip the remaining cases.
            ADD_FAILURE() << "loaded";
        }
        catch (const CAbcFileError& error)
        {
            EXPECT_EQ(error.GetKind(), CAbcFileError::Kind::Damaged);
            // rfind with start position 0 can match nowhere but at the beginning, which makes this
            // a prefix test.
            EXPECT_EQ(error.Where().rfind(c.where, 0), 0u) << error.what();
            EXPECT_NE(error.Problem().find(c.words), std::string::npos) << error.what();
            EXPECT_NE(error.Problem().find(std::to_string(error.Offset())), std::string::npos)
                << error.what();
        }
        // These checks stand after the try block so that they look at the model once the exception
        // has left the loader. Version 0 means that no Header values were kept.
        EXPECT_TRUE(model.m_pieces.empty());
        EXPECT_TRUE(model.m_nodes.empty());
        EXPECT_EQ(model.m_header.version, 0u);
    }
}
