// A model of the later engine versions and the loader that fills it from a file: Header,
// Pieces, Nodes, ChildModels, Animation, Sockets and AnimBindings, looked up by name along the
// section chain.
#ifndef VORNICK_ABC_ABCLATERMODEL_H
#define VORNICK_ABC_ABCLATERMODEL_H

#include "abc/AbcCursor.h"
#include "abc/AbcLaterRecords.h"
#include "abc/AbcSectionChain.h"
#include "framework/CArchive.h"
#include "framework/CObject.h"

#include <cstdint>

class AbcLaterModel : public CObject
{
public:
    AbcLaterModel() = default;
    AbcLaterModel(const AbcLaterModel&) = delete;
    AbcLaterModel& operator=(const AbcLaterModel&) = delete;

    // With a loading archive: loads the file behind it. A file that breaks the layout raises
    // AbcFileError, of the kind UnsupportedVersion for a version other than 9 to 12; after any
    // failure the model is empty again.
    void Serialize(CArchive& archive) override;
    void Load(AbcCursor& f);

    // Releases everything a load left and returns to the state of a new model.
    void Reset();

    static bool IsSupportedVersion(std::uint32_t version) { return version >= 9 && version <= 12; }

    AbcLaterHeader m_header;
    std::uint32_t m_piecesWeightCount = 0; // the Pieces section's own total of weights
    abc::Array<AbcLaterPiece> m_pieces;
    abc::Array<AbcLaterNode> m_nodes;
    abc::Array<AbcLaterWeightSet> m_weightSets;
    abc::Array<AbcLaterChildModel> m_childModels;
    abc::Array<AbcLaterAnimation> m_animations;
    abc::Array<AbcLaterSocket> m_sockets;
    // One block per child model, in the order of m_childModels.
    abc::Array<abc::Array<AbcLaterAnimBinding>> m_animBindings;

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

    static constexpr std::uint64_t kRequired = ~std::uint64_t{0};

    void ScanSections(AbcCursor& f);
    // Moves to the section's body; false when the chain lacks it, which is allowed only when the
    // Header announces none of its records (`announced`, kRequired for a section always needed).
    bool BeginSection(AbcCursor& f, SectionId id, std::uint64_t announced);
    void EndSection(AbcCursor& f, SectionId id);

    void ReadHeader(AbcCursor& f);
    void ReadPieces(AbcCursor& f);
    void ReadPiece(AbcCursor& f, AbcLaterPiece& piece, std::uint64_t promised);
    void ReadLod(AbcCursor& f, AbcLaterLod& lod, std::uint64_t promised);
    void ReadVertex(AbcCursor& f, AbcLaterVertex& vertex, std::uint32_t index);
    void ReadNodes(AbcCursor& f);
    void ReadWeightSets(AbcCursor& f);
    void ReadChildModels(AbcCursor& f);
    void ReadAnimations(AbcCursor& f);
    void ReadAnimation(AbcCursor& f, AbcLaterAnimation& animation);
    void ReadSockets(AbcCursor& f);
    void ReadAnimBindings(AbcCursor& f);
    void RequireNode(AbcCursor& f, std::uint32_t node, std::uint64_t offset);

    SectionPlace m_places[kSectionCount];
};

#endif
