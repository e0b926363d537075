// Readers of the small records that every section is made of; each field is one typed read.
#ifndef VORNICK_ABC_ABCRECORDREADER_H
#define VORNICK_ABC_ABCRECORDREADER_H

#include "abc/AbcCursor.h"
#include "abc/AbcRecords.h"

#include <type_traits>

void ReadString(CAbcCursor& f, AbcString& string);
void ReadSectionHeader(CAbcCursor& f, AbcSectionHeader& header);

// The fixed-size records are inline, so that each field costs a bounds check and a copy.
inline void ReadVector(CAbcCursor& f, Vec3& vector)
{
    f.Read(vector.x);
    f.Read(vector.y);
    f.Read(vector.z);
}

inline void ReadQuaternion(CAbcCursor& f, Quaternion& rotation)
{
    f.Read(rotation.x);
    f.Read(rotation.y);
    f.Read(rotation.z);
    f.Read(rotation.w);
}

inline void ReadUV(CAbcCursor& f, UVPair& uv)
{
    uv.u = f.F32();
    uv.v = f.F32();
}

inline void ReadNormalBytes(CAbcCursor& f, std::int8_t (&normal)[3])
{
    normal[0] = f.S8();
    normal[1] = f.S8();
    normal[2] = f.S8();
}

void ReadTriangle(CAbcCursor& f, AbcTriangle& triangle);
void ReadVertex(CAbcCursor& f, AbcVertex& vertex);
void ReadKeyFrame(CAbcCursor& f, AbcKeyFrame& keyFrame);

// Record sizes in the file, the least a record can take where it holds a text.
inline constexpr std::uint64_t kTriangleBytes = 33;
inline constexpr std::uint64_t kVertexBytes = 20;
inline constexpr std::uint64_t kMinNodeBytes = 37;
inline constexpr std::uint64_t kMinAnimationBytes = 34;
inline constexpr std::uint64_t kMinKeyFrameBytes = 30;
inline constexpr std::uint64_t kTransformBytes = 28;
inline constexpr std::uint64_t kTrackTailBytes = 24;
inline constexpr std::uint64_t kVectorBytes = 12;
inline constexpr std::uint64_t kFramePositionBytes = 3;

// Runs of these records are copied from the file straight into their arrays.
static_assert(sizeof(Vec3) == kVectorBytes && std::is_trivially_copyable_v<Vec3>);
static_assert(sizeof(AbcTransform) == kTransformBytes &&
              std::is_trivially_copyable_v<AbcTransform>);
static_assert(sizeof(AbcFramePosition) == kFramePositionBytes &&
              std::is_trivially_copyable_v<AbcFramePosition>);

#endif
