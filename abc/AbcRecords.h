// Plain records of a loaded ABC model; field widths are those of the file.
#ifndef VORNICK_ABC_ABCRECORDS_H
#define VORNICK_ABC_ABCRECORDS_H

#include "abc/AbcAllocation.h"
#include "framework/CString.h"

#include <cstdint>

struct Vec3
{
    float x = 0, y = 0, z = 0;
};

// The scalar part w comes last, as in the file.
struct Quaternion
{
    float x = 0, y = 0, z = 0, w = 0;
};

struct UVPair
{
    float u = 0, v = 0;
};

// A text as read: exactly `length` bytes, which may include zero bytes.
struct AbcString
{
    std::uint16_t length = 0;
    CString text;
};

struct AbcSectionHeader
{
    AbcString name;
    std::int32_t next = 0; // absolute offset of the next header, -1 in the last section
};

// A section of the chain as the load met it, in chain order, so that a writer can put back what
// the records do not hold: a section the loader read is written from the model's records, any
// other (unknown, passed over for a later one of its name, or absent at offset 0) from its bytes.
struct AbcKeptSection
{
    AbcString name; // as stored, letter case and all
    int known = -1; // the family's known section it was read as; -1 for one kept whole
    // A section kept whole: its body. A section read: the bytes between its records and the next
    // header, which no count covers.
    abc::Array<std::uint8_t> bytes;
};

struct AbcTransform
{
    Vec3 position;
    Quaternion rotation;
};

// A compressed vertex position of a vertex-animated node: byte x scale + offset, per axis.
struct AbcFramePosition
{
    std::uint8_t x = 0, y = 0, z = 0;
};

// The arrays of both are filled by the read that follows their sizing.
template <> inline constexpr bool abc::kFilledByRead<AbcTransform> = true;
template <> inline constexpr bool abc::kFilledByRead<AbcFramePosition> = true;

// One node's data in one animation; its children mirror the node's children.
struct AbcNodeTrack
{
    abc::Array<AbcTransform> transforms;
    // Only in files written with vertex frames: for a node with W words, W positions per
    // keyframe, keyframe by keyframe.
    abc::Array<AbcFramePosition> frames;
    Vec3 vertexScale;
    Vec3 vertexOffset;
    std::uint32_t childCount = 0;
    abc::Array<AbcNodeTrack> children;
};

struct AbcNode
{
    Vec3 vector1;
    Vec3 vector2;
    AbcString name;
    std::uint16_t index = 0;
    std::uint8_t byteValue = 0;
    std::uint32_t wordCount = 0;
    abc::Array<std::uint16_t> words;
    std::uint32_t childCount = 0;
    abc::Array<AbcNode> children;
    AbcNodeTrack* track = nullptr; // the node's track in the last animation read; not owned
};

struct AbcTriangle
{
    UVPair uv[3];
    std::uint16_t vertexIndex[3] = {0, 0, 0};
    std::int8_t normal[3] = {0, 0, 0};
};

struct AbcVertex
{
    Vec3 position;
    std::int8_t normal[3] = {0, 0, 0}; // the unit normal times 128
    std::uint8_t nodeIndex = 0;
    std::uint16_t word1 = 0;
    std::uint16_t word2 = 0;
};

struct AbcKeyFrame
{
    std::uint32_t value = 0;
    Vec3 vector1;
    Vec3 vector2;
    AbcString text;
};

struct AbcAnimation
{
    AbcString name;
    std::int32_t value = 0;
    Vec3 vector1;
    Vec3 vector2;
    std::uint32_t keyFrameCount = 0;
    abc::Array<AbcKeyFrame> keyFrames;
    AbcNodeTrack rootTrack; // owns the animation's whole track tree
};

#endif
