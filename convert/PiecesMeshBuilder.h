// Turns one level of detail of a later-version model (the most detailed unless told) into host
// materials and meshes: one material per texture index the pieces use, one mesh per piece, every
// corner a vertex of its own (or, shared, one per file vertex and uv), in the converted space.
#ifndef VORNICK_CONVERT_PIECESMESHBUILDER_H
#define VORNICK_CONVERT_PIECESMESHBUILDER_H

#include "abc/AbcPiecesRecords.h"
#include "host/msLib.h"

#include <cstdint>
#include <vector>

class CAbcPiecesModel;

class CPiecesMeshBuilder
{
public:
    // A piece without level `lod` gets a mesh without triangles.
    explicit CPiecesMeshBuilder(const CAbcPiecesModel& model, std::uint32_t lod = 0,
                                bool shareVertices = false)
        : m_model(model), m_lod(lod), m_share(shareVertices)
    {
    }

    // The texture indices the pieces use, ascending, without repeats: material i is the i-th.
    std::vector<std::uint16_t> UsedTextures() const;

    // Triangles and stored vertex records of the level, summed over the pieces.
    std::uint64_t CountTriangles() const;
    std::uint64_t CountVertices() const;

    // Adds the materials, then the meshes, to a host model that the caller has emptied.
    void Build(msModel* hostModel) const;

private:
    void AddPieceMesh(msModel* hostModel, const AbcPiecesPiece& piece, int material) const;

    const CAbcPiecesModel& m_model;
    std::uint32_t m_lod;
    bool m_share;
};

#endif
