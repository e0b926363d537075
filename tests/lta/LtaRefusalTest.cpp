// Texts the reader refuses, each by the kind of its fault and the line it names, with the model
// left empty.
#include "abc/AbcPiecesModel.h"
#include "lta/LtaReader.h"
#include "tests/fixtures/LtaFixture.h"

#include <gtest/gtest.h>

namespace
{

// Drives ReadLta with a small valid text spoiled in one place at a time. Each row names the piece
// of text to replace and the kind and line of the error that must come back; Changed makes the
// spoiled text and the first test runs every row through the reader. The second test pins the
// exact wording of one error. The expected lines are those of the fixture's text, so a change to
// its layout moves them.
struct Refusal
{
    const char* what;
    const char* from; // replaced in the small model, once
    const char* to;
    LtaErrorKind kind;
    // Counted from 1; a 0 would leave the line unchecked.
    std::uint32_t line;
};

// Only the first match is replaced, so `from` must be long enough to hit the intended place first.
std::string Changed(const Refusal& r)
{
    std::string text = fixture::lta::SmallModel();
    const std::size_t at = text.find(r.from);
    // If the fixture no longer holds the fragment, the row is reported here by name and the text
    // goes on unspoiled.
    EXPECT_NE(at, std::string::npos) << r.what;
    if (at != std::string::npos)
        text.replace(at, std::string(r.from).size(), r.to);
    return text;
}

TEST(LtaRefusal, EachFaultByKindAndLine)
{
    // Most limits are missed by one step: vertex 3 of a mesh whose last is 2, or uv 2 of a list
    // whose last is 1. The long weight row holds 14 numbers, which is seven pairs of influence and
    // bias. A group left open is named by the line where it opens, 1, but a stray parenthesis by
    // the line where it stands, 8.
    const Refusal table[] = {
        {"a corner past the mesh", "(tri-fs (0 1 2))", "(tri-fs (0 1 3))",
         LtaErrorKind::BadReference, 6},
        {"corners not three to a triangle", "(tri-fs (0 1 2))", "(tri-fs (0 1))",
         LtaErrorKind::Malformed, 6},
        {"a uv past the list", "(tex-fs (0 0 1))", "(tex-fs (0 0 2))", LtaErrorKind::BadReference,
         6},
        {"a group left open", "\n)\n", "\n", LtaErrorKind::Syntax, 1},
        {"a stray parenthesis", "\n)\n", "\n))\n", LtaErrorKind::Syntax, 8},
        {"a string cut short", "(animset \"a\"", "(animset \"a", LtaErrorKind::Syntax, 7},
        {"not a model", "(lt-model-0", "(lt-model-1", LtaErrorKind::NotAModel, 1},
        {"a track of a node the hierarchy lacks", "(parent \"root\")", "(parent \"nobody\")",
         LtaErrorKind::BadReference, 7},
        {"a node without a track", "(anims (", "(skipped-anims (", LtaErrorKind::Missing, 7},
        {"a row short of the vertices", "((0 1.0) (0 1.0) (0 1.0))", "((0 1.0) (0 1.0))",
         LtaErrorKind::Malformed, 3},
        {"seven weights on a vertex", "((0 1.0) (0 1.0) (0 1.0))",
         "((0 1.0) (0 1.0) (0 1 0 1 0 1 0 1 0 1 0 1 0 1))", LtaErrorKind::TooLarge, 3},
        {"an influence past the list", "((0 1.0) (0 1.0) (0 1.0))", "((0 1.0) (1 1.0) (0 1.0))",
         LtaErrorKind::BadReference, 3},
        {"a vertex of two numbers", "(vertex ((0 0 0)", "(vertex ((0 0)", LtaErrorKind::Malformed,
         5},
        {"a number past a float", "(vertex ((0 0 0)", "(vertex ((0 0 1e39)", LtaErrorKind::TooLarge,
         5},
        {"a string where a number belongs", "(vertex ((0 0 0)", "(vertex ((0 0 \"0\")",
         LtaErrorKind::Malformed, 5},
        {"a group naming a shape the model lacks", "(shapes (\"p\"))", "(shapes (\"q\"))",
         LtaErrorKind::BadReference, 2},
        {"no hierarchy", "(hierarchy", "(ignored", LtaErrorKind::Missing, 1},
        {"a matrix with no inverse under a weight", "(matrix ((1 0 0 0) (0 1 0 0)",
         "(matrix ((0 0 0 0) (0 0 0 0)", LtaErrorKind::Malformed, 4},
        {"a shape without weights", "(add-deformer", "(skipped-command", LtaErrorKind::Missing, 5},
        {"flags past a byte", "(lod-groups", "(set-node-flags ((\"root\" 300))) (lod-groups",
         LtaErrorKind::TooLarge, 2},
        {"two transforms of one name", "(matrix ((1 0 0 0) (0 1 0 0) (0 0 1 0) (0 0 0 1)))",
         "(matrix ((1 0 0 0) (0 1 0 0) (0 0 1 0) (0 0 0 1))) (children ((transform \"root\" "
         "(matrix ((1 0 0 0) (0 1 0 0) (0 0 1 0) (0 0 0 1))))))",
         LtaErrorKind::Malformed, 4},
        {"keys of a track short of the animset's", "(times (0))", "(times (0 10))",
         LtaErrorKind::Malformed, 7},
    };
    for (const Refusal& r : table)
    {
        // A new model for each row, so the emptiness checks below speak of this row alone.
        CAbcPiecesModel model;
        Warnings warnings;
        try
        {
            ReadLta(Changed(r), model, warnings);
            // ADD_FAILURE lets the loop go on to the remaining rows, where FAIL would return from
            // the test.
            ADD_FAILURE() << r.what << ": read";
        }
        catch (const CLtaFileError& error)
        {
            EXPECT_EQ(error.LtaKind(), r.kind) << r.what << ": " << error.what();
            if (r.line != 0)
            {
                EXPECT_EQ(error.Line(), r.line) << r.what << ": " << error.what();
            }
            // With a start of 0, rfind can match only at the very front, so this asks whether the
            // message begins with "line ".
            EXPECT_EQ(std::string(error.what()).rfind("line ", 0), 0u) << error.what();
        }
        EXPECT_TRUE(model.m_nodes.empty()) << r.what;
        EXPECT_TRUE(model.m_pieces.empty()) << r.what;
    }
}

TEST(LtaRefusal, TheWordsNameTheLineTheNodeAndTheFault)
{
    CAbcPiecesModel model;
    Warnings warnings;
    std::string text = fixture::lta::SmallModel();
    // 16 is the length of the replaced fragment, both outer parentheses included.
    text.replace(text.find("(tri-fs (0 1 2))"), 16, "(tri-fs (0 1 912))");
    try
    {
        ReadLta(text, model, warnings);
        FAIL() << "read";
    }
    catch (const CLtaFileError& error)
    {
        EXPECT_STREQ(error.what(), "line 6: (tri-fs ...) names vertex 912 of a mesh of 3");
        // Beside its own LtaKind the error carries a kind of the ABC errors, and a bad reference
        // counts there as Damaged.
        EXPECT_EQ(error.GetKind(), CAbcFileError::Kind::Damaged);
        EXPECT_EQ(error.NodeKind(), "tri-fs");
    }
}

} // namespace
