// The writer of files of pieces (versions 9 to 12) from a CAbcPiecesModel: the sections in the
// order the chain held them, every count, length and offset from the records, and every field of
// unknown meaning as the model holds it. A model loaded from a file whose chain runs forward and
// whose Header totals agree with its records is written back byte for byte.
#ifndef VORNICK_ABC_ABCPIECESWRITER_H
#define VORNICK_ABC_ABCPIECESWRITER_H

#include "abc/AbcByteSink.h"
#include "abc/AbcPiecesModel.h"
#include "abc/AbcPiecesTotals.h"

#include <cstdint>
#include <string>
#include <vector>

class CAbcPiecesWriter
{
public:
    explicit CAbcPiecesWriter(const CAbcPiecesModel& model) : m_model(model) {}

    // The file's bytes; a model the layout cannot hold raises CAbcWriteError.
    std::vector<std::uint8_t> Write();
    void WriteFile(const std::string& path);

private:
    void WriteRecords(int section);
    void WriteHeader();
    void WritePieces();
    void WritePiece(const AbcPiecesPiece& piece);
    void WriteLod(const AbcPiecesLod& lod);
    void WriteNodes();
    void WriteChildModels();
    void WriteAnimations();
    void WriteSockets();
    void WriteAnimBindings();
    void RequireNode(std::uint32_t node, const char* what);
    void RequireTransforms(std::uint64_t count, std::uint64_t expected, const char* what);
    std::uint64_t LodCount() const;

    const CAbcPiecesModel& m_model;
    CAbcByteSink* m_sink = nullptr;
    AbcPiecesTotals m_totals;
};

#endif
