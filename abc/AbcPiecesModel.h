// A model of the later engine versions and the loader that fills it from a file: Header,
// Pieces, Nodes, ChildModels, Animation, Sockets and AnimBindings, looked up by name along the
// section chain.
#ifndef VORNICK_ABC_ABCPIECESMODEL_H
#define VORNICK_ABC_ABCPIECESMODEL_H

#include "abc/AbcCursor.h"
#include "abc/AbcPiecesRecords.h"
#include "abc/AbcSectionChain.h"
#include "framework/CArchive.h"
#include "framework/CObject.h"

#include <cstdint>

class CAbcPiecesModel : public CObject
{
public:
    CAbcPiecesModel() = default;
    CAbcPiecesModel(const CAbcPiecesModel&) = delete;
    CAbcPiecesModel& operator=(const CAbcPiecesModel&) = delete;

    // With a loading archive: loads the file behind it. A file that breaks the layout raises
    // CAbcFileError, of the kind UnsupportedVersion for a version other than 9 to 12; after any
    // failure the model is empty again.
    void Serialize(CArchive& archive) override;
    void Load(CAbcCursor& f);

    // Releases everything a load left and returns to the state of a new model.
    void Reset();

    static bool IsSupportedVersion(std::uint32_t version) { return version >= 9 && version <= 12; }

    // The known sections, in the order a file of the game holds them; the `known` of a kept
    // section.
    enum SectionId
    {
        kHeader,
        kPieces,
        kNodes,
        kChildModels,
        kAnimation,
        kSockets,
        kAnimBindings,
        kSectionCount,
    };
    static const char* SectionName(int id);

    AbcPiecesHeader m_header;
    std::uint32_t m_piecesWeightCount = 0; // the Pieces section's own total of weights
    abc::Array<AbcPiecesPiece> m_pieces;
    abc::Array<AbcPiecesNode> m_nodes;
    abc::Array<AbcPiecesWeightSet> m_weightSets;
    abc::Array<AbcPiecesChildModel> m_childModels;
    abc::Array<AbcPiecesAnimation> m_animations;
    abc::Array<AbcPiecesSocket> m_sockets;
    // One block per child model, in the order of m_childModels.
    abc::Array<abc::Array<AbcPiecesAnimBinding>> m_animBindings;

    // Every section of the chain in chain order, with the bytes of those not read; empty for a
    // model made in code, which is written with the known sections in their usual order.
    abc::Array<AbcKeptSection> m_keptSections;

    // The last load's walk of the section chain with the verdict on each section; kept after a
    // failed load, as far as the walk got.
    AbcSectionChain m_sectionChain;

    // Where a section's header begins and where its body must end; `found` is false for a
    // section the chain does not hold.
    struct SectionPlace
    {
        bool found = false;
        std::uint64_t header = 0;
        std::uint64_t end = 0;
    };

private:
    static constexpr std::uint64_t kRequired = ~std::uint64_t{0};

    void ScanSections(CAbcCursor& f);
    // Moves to the section's body; false when the chain lacks it, which is allowed only when the
    // Header announces none of its records (`announced`, kRequired for a section always needed).
    bool BeginSection(CAbcCursor& f, SectionId id, std::uint64_t announced);
    void EndSection(CAbcCursor& f, SectionId id);

    void ReadHeader(CAbcCursor& f);
    void ReadPieces(CAbcCursor& f);
    void ReadPiece(CAbcCursor& f, AbcPiecesPiece& piece, std::uint64_t promised);
    void ReadLod(CAbcCursor& f, AbcPiecesLod& lod, std::uint64_t promised);
    void ReadVertex(CAbcCursor& f, AbcPiecesVertex& vertex, std::uint32_t index);
    void ReadNodes(CAbcCursor& f);
    void ReadWeightSets(CAbcCursor& f);
    void ReadChildModels(CAbcCursor& f);
    void ReadAnimations(CAbcCursor& f);
    void ReadAnimation(CAbcCursor& f, AbcPiecesAnimation& animation);
    void ReadSockets(CAbcCursor& f);
    void ReadAnimBindings(CAbcCursor& f);
    void KeepChain(CAbcCursor& f);
    void RequireNode(CAbcCursor& f, std::uint32_t node, std::uint64_t offset);

    SectionPlace m_places[kSectionCount];
};

#endif
