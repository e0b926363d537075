// What a reader, the import, an export or a writer noticed without refusing its input, as one
// record shape for every layer: words are composed only where a warning is shown.
#ifndef VORNICK_WARNING_WARNING_H
#define VORNICK_WARNING_WARNING_H

#include <cstdint>
#include <string>
#include <vector>

// One list of every kind a layer can report; each kind's comment says what its fields hold.
enum class WarningKind : std::uint32_t
{
    // The joints of an import.
    AnimationWithoutKeys,   // subject: the animation left off the timeline
    NoJointFunctions,       // the modeller lacks the joint functions: the meshes alone
    TooManyJoints,          // count: the nodes, past the modeller's 128 joints
    UnusableJointTransform, // subject: the node whose bind or key is not a finite, invertible map
    JointNamesChanged,      // count: the joint names cut to 31 bytes or made unique
    KeyTimesAdjusted,       // subject: the animation whose key times were made to increase
    JointMotionLeftOut,     // subject: the nodes whose vertex motion joints cannot carry; count

    // A texture written from a picture.
    DtxMipCountCut,      // subject: the texture written like; element: mips stored; count: its own
    DtxMipsToUseCut,     // subject: the texture written like; element: mips to use; count: its own
    DtxAlphaCutToOneBit, // DXT1's 1-bit alpha; count: the picture's texels of alpha 1 to 254

    // The export of a host model.
    CarriedModelUnreadable, // element: the comment's line where the carried model block begins
    SocketNodeGone,         // subject: the socket left out, its node no longer being there
    CommandNodeGone,        // subject: a node the command string names that is no longer there
    CarriedNodesGone,       // count: the carried node names that no joint has any more
    CarriedPiecesGone,      // count: carried piece and material settings whose mesh is gone
    LodsLeftOut,            // count: the coarser levels that were not imported, not written
    NoCommentReader,        // the modeller gives joints but not the comment: carried items default

    // The LTA reader.
    UnknownLtaNode,          // subject: the node kind skipped; element: the line it begins on
    LtaTextureIndicesUnused, // subject: the shape; element: its line; count: indices after the
                             // first
    LtaShapeUnused,          // subject: the shape that no lod group names; element: its line

    // The LTA writer.
    LeftOutOfLta, // subject: the kind of item, as lta/LtaLeftOut.h names it; count: how many differ
};

struct Warning
{
    WarningKind kind{};
    std::string subject;       // what it concerns: a node, a mesh, an animation, a file, a field
    std::uint64_t element = 0; // which record it concerns (an entry, an index, a line); per kind
    std::uint64_t count = 0;   // how many of the subject's things it concerns; 0 when not counted

    bool operator==(const Warning&) const = default;
};

using Warnings = std::vector<Warning>;

#endif
