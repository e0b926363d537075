// The way back through the converter: a file of pieces written as .ms3d with its joints, and that
// .ms3d converted to ABC, gives the file's own re-save back, field by field.
#include "abc/AbcPiecesModel.h"
#include "abc/AbcPiecesWriter.h"
#include "framework/CFile.h"
#include "tests/fixtures/PiecesSampleModel.h"
#include "tests/support/HostFixtures.h"
#include "tests/support/RunProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{

namespace fs = std::filesystem;

std::vector<char> Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Load(const fs::path& path, CAbcPiecesModel& model)
{
    CFile file;
    EXPECT_TRUE(file.Open(path.string().c_str(), CFile::modeRead)) << path;
    CArchive archive(&file, CArchive::load);
    model.Serialize(archive);
}

// What the export writes on purpose otherwise than the file held: each vertex's lod link 0xCDCD,
// and a key's x negated twice, which gives 0 back as -0.
void Normalise(CAbcPiecesModel& model)
{
    for (AbcPiecesPiece& piece : model.m_pieces)
        for (AbcPiecesLod& lod : piece.lods)
            for (AbcPiecesVertex& v : lod.vertices)
                v.lodLink = 0;
    for (AbcPiecesAnimation& animation : model.m_animations)
        for (AbcTransform& t : animation.transforms)
            for (float* f : {&t.position.x, &t.position.y, &t.position.z, &t.rotation.x,
                             &t.rotation.y, &t.rotation.z, &t.rotation.w})
                *f = *f == 0 ? 0.0f : *f;
}

// The sample with one level of detail (coarser ones would not come back), child relations that
// are not identity and a socket turned.
fixture::Bytes OneLevelSample()
{
    fixture::pieces::Model m = fixture::pieces::PiecesSampleModel();
    m.childModels[1].transforms[2] = {{1, 2, 3}, {0, 0, 0.6f, 0.8f}};
    m.sockets[0].rotation = {0.5f, 0.5f, 0.5f, 0.5f};
    for (fixture::pieces::Piece& piece : m.pieces)
        piece.lods.resize(1);
    m.lodDistances.clear();
    return m.Build();
}

TEST(Ms3dRoundTripTool, AnMs3dOfAFileWithJointsConvertsBackToItsReSave)
{
    const fs::path folder = CTempFolder("ms3d-round-trip");
    const fs::path x = folder / "x.abc";
    {
        const fixture::Bytes bytes = OneLevelSample();
        std::ofstream(x, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    const fs::path ms3d = folder / "x.ms3d", y = folder / "y.abc", saved = folder / "saved.abc";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{x.string(), "--joints", "-o", ms3d.string()},
          {ms3d.string(), "-o", y.string()},
          {x.string(), "-o", saved.string()},
          {ms3d.string(), "-o", (folder / "y.lta").string()},
          {x.string(), "-o", (folder / "saved.lta").string()}})
    {
        const AbcImportRun run = RunAbcImport(args);
        ASSERT_EQ(run.status, 0) << args[0] << " -> " << args.back() << ": " << run.errors;
    }
    CAbcPiecesModel back, resaved;
    Load(y, back);
    Load(saved, resaved);
    ASSERT_EQ(back.m_pieces.size(), 3u);
    Normalise(back);
    Normalise(resaved);
    // Every field, through the writer that writes them all.
    EXPECT_EQ(CAbcPiecesWriter(back).Write(), CAbcPiecesWriter(resaved).Write());
    const std::vector<char> lta = Bytes(folder / "y.lta");
    EXPECT_EQ(std::string(lta.begin(), lta.end()).rfind("\n(lt-model-0", 0), 0u);
}

TEST(Ms3dRoundTripTool, ADamagedMs3dIsRefusedWithItsWordsAndNothingWritten)
{
    const fs::path folder = CTempFolder("ms3d-refused");
    const fs::path bad = folder / "bad.ms3d", out = folder / "bad.abc";
    std::ofstream(bad, std::ios::binary).write("MS3D000000\x04\0\0\0\x05", 15);
    const AbcImportRun run = RunAbcImport({bad.string(), "-o", out.string()});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.errors.find("Damaged .ms3d file: "), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(out));
}

} // namespace
