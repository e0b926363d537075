// A host mesh as a piece of the file: its vertices grouped back into the file's (by the index the
// import left in the extra word, the position and the influences), the corners in the file's
// order, the positions and normals in the file's space, the weights with their offsets.
#ifndef VORNICK_EXPORT_EXPORTPIECES_H
#define VORNICK_EXPORT_EXPORTPIECES_H

#include "abc/AbcPiecesRecords.h"
#include "export/ExportOutcome.h"
#include "export/HostSnapshot.h"
#include "math/RigidTransform.h"

#include <array>
#include <vector>

// One of a vertex's bones and its weight in hundredths.
struct Influence
{
    int joint = -1; // -1: the root node, for a vertex on no joint
    int weight = 100;

    auto operator<=>(const Influence&) const = default;
};

// The influences as the modeller reads them: the vertex's bone, then its three more, the fourth
// weight what the three stored leave of 100, counted up to the first zero weight or missing
// bone; a bone with weights (0, 0, 0) has 100. A vertex on no bone: the root alone.
std::vector<Influence> InfluencesOf(const SnapshotVertex& vertex);

struct PieceSpace
{
    // False when the modeller lacks the joint readers: every vertex on node 0.
    bool jointsRead = false;
    std::vector<int> nodeOfJoint; // per joint
    // Per node, the inverse of the bind as written, in the file's space.
    std::vector<RigidTransform> inverseBinds;
};

// False, with the outcome set, for a triangle naming a vertex or normal the mesh lacks, a vertex
// bound to a joint the model does not have (of `joints`) or more vertices than a piece indexes.
bool ExportPiece(const SnapshotMesh& mesh, std::size_t joints, const PieceSpace& space,
                 AbcPiecesPiece& piece, ExportOutcome& outcome);

#endif
