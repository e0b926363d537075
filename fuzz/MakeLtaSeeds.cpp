// Writes the LTA seed corpus: the texts of every node kind, of the layout's example and of a small
// model, and the version-12 sample written as LTA, one file each, into the folder named on the
// command line.
#include "abc/AbcPiecesModel.h"
#include "framework/CFile.h"
#include "fuzz/SeedFiles.h"
#include "lta/LtaWriter.h"
#include "tests/fixtures/LtaFixture.h"
#include "tests/fixtures/PiecesSampleModel.h"

namespace
{

SeedFile Seed(const std::string& name, const std::string& text)
{
    return {name + ".lta", std::vector<std::uint8_t>(text.begin(), text.end())};
}

std::string SampleAsLta()
{
    const fixture::Bytes abc = fixture::pieces::PiecesSampleModel().Build();
    CFile file;
    file.OpenMemory("sample12.abc", abc.data(), abc.size());
    CAbcCursor cursor(file);
    CAbcPiecesModel model;
    model.Load(cursor);
    std::string text;
    Warnings warnings;
    WriteLta(model, text, warnings);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    return WriteSeedFiles(argc, argv,
                          {Seed("every-node-kind", fixture::lta::EveryNodeKind()),
                           Seed("layout-example", fixture::lta::LayoutExample()),
                           Seed("small", fixture::lta::SmallModel()),
                           Seed("sample12", SampleAsLta())});
}
