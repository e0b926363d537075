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

    // The child models a later-version file names; element: the ChildModels entry.
    ChildAnimationNameTaken, // subject: the child's animation (as stored), left out for its name
    ChildAnimationNotFinite, // subject: the child's animation (as stored), left out for a key
                             // whose value is no finite number
    ChildModelIdDiffers,     // count: the child's own id, not the one the model names

    // The textures given to a model's materials.
    TextureIndexWithoutTexture, // element: the texture index in use; count: its material
    TextureUnused,              // subject: the texture given; element: the index no piece uses
    SkinUnreadable, // subject: the skin found by the model's name; detail: why it cannot be read

    // The static export.
    NamesShortened, // count: the names cut to the format's bytes or made unique

    // The animated export. For the node tree of version 6 names are as stored; for the later
    // versions' skin and for the animations they are as written, in UTF-8.
    AnimationLeftOut,    // subject: the animation (as stored) that has no key; element: the family
                         // (AbcFamily) whose word for a key is used
    NodeRenamed,         // subject: a node's name as stored; detail: the unique name written
    SkinPartRenamed,     // subject: a node's, socket's or piece's name; detail: the one written
    NodeSharesIndex,     // subject: the node; detail: the node that keeps the triangles of the
                         // index; element: the index
    NodeScaleNotApplied, // subject: the node whose vertex scale and offset are not applied
    ClipRenamed,         // subject: the animation's name; detail: the unique name written
    ClipTimesAdjusted,   // subject: the animation whose key times were made to increase (as stored
                         // for version 6, written for the later versions); element: the family
    WeightsCut,          // count: the vertices with more than four weights, cut to four
    VerticesWithoutBias, // count: the vertices without a positive bias, on their first node
    WrittenStatic,       // the model has nothing to animate and is written as the static export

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
    std::string subject{};     // what it concerns: a node, a mesh, an animation, a file, a field
    std::uint64_t element = 0; // which record it concerns (an entry, an index, a line); per kind
    std::uint64_t count = 0;   // how many of the subject's things it concerns; 0 when not counted
    std::string detail{};      // a second name that some kinds speak of; empty for the others

    bool operator==(const Warning&) const = default;
};

using Warnings = std::vector<Warning>;

#endif
