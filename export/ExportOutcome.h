// The one record an export gives back: what became of the host model, the refusal's kind and
// words, the warnings, and the model of pieces that the writers take.
#ifndef VORNICK_EXPORT_EXPORTOUTCOME_H
#define VORNICK_EXPORT_EXPORTOUTCOME_H

#include "abc/AbcPiecesModel.h"
#include "warning/Warning.h"

#include <memory>
#include <string>

enum class ExportStatus
{
    Exported,
    NoMesh,
    TooManyVertices,   // a piece past the 65,535 vertices a file's index reaches
    NoSuchJoint,       // a vertex bound to a joint the model does not have
    BrokenTriangle,    // a triangle naming a vertex or normal its mesh does not have
    UnusableTransform, // a rest or bind that is not a finite, invertible transform
    JointLoop,         // joints whose parents form a loop
    SeveralRoots,      // a file has one root node
    OutOfMemory,
};

struct ExportOutcome
{
    ExportStatus status = ExportStatus::NoMesh;
    // The refusal in words, naming the mesh, joint, vertex or triangle; empty once exported.
    std::string problem;
    Warnings warnings;
    // Exported only: the model the writers write.
    std::unique_ptr<CAbcPiecesModel> model;

    bool Exported() const { return status == ExportStatus::Exported; }
};

#endif
