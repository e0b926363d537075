/*
 * Turns LTA text into a model, whether it comes as a view, as bytes, as an open file or by path.
 * The entry points narrow down to the text overload, which lets the parallel reader try first and
 * otherwise parses one whole tree and builds from item 0.
 */
#include "lta/LtaReader.h"

#include "lta/LtaFileText.h"
#include "lta/LtaModelBuilder.h"
#include "lta/LtaParallelRead.h"
#include "lta/LtaTree.h"

#include <memory>

void ReadLta(std::string_view text, CAbcPiecesModel& model, Warnings& warnings)
{
    model.Reset();
    try
    {
        if (ReadLtaInParallel(text, model, warnings))
            return;
        const LtaTree tree = ParseLtaText(text);
        CLtaModelBuilder(tree, warnings).Build(0, model);
    }
    catch (...)
    {
        model.Reset();
        throw;
    }
}

void ReadLta(std::span<const unsigned char> bytes, CAbcPiecesModel& model, Warnings& warnings)
{
    ReadLta(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), model,
            warnings);
}

void ReadLta(CFile& file, CAbcPiecesModel& model, Warnings& warnings)
{
    // Reset here as well, because reading the file can throw before the text overload gets to run.
    model.Reset();
    const CLtaFileText text(file);
    ReadLta(text.Text(), model, warnings);
}

void ReadLtaFile(const std::string& path, CAbcPiecesModel& model, Warnings& warnings)
{
    CFile file;
    CFileException error(CFileException::none, path, "");
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary, &error))
        throw error;
    ReadLta(file, model, warnings);
}
