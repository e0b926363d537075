// Readers of the small records that every section is made of; each field is one typed read.
#ifndef VORNICK_ABC_ABCRECORDREADER_H
#define VORNICK_ABC_ABCRECORDREADER_H

#include "abc/AbcCursor.h"
#include "abc/AbcRecords.h"

void ReadString(AbcCursor& f, AbcString& string);
void ReadSectionHeader(AbcCursor& f, AbcSectionHeader& header);
void ReadVector(AbcCursor& f, Vec3& vector);
void ReadQuaternion(AbcCursor& f, Quaternion& rotation);
void ReadUV(AbcCursor& f, UVPair& uv);
void ReadNormalBytes(AbcCursor& f, std::int8_t (&normal)[3]);
void ReadTriangle(AbcCursor& f, AbcTriangle& triangle);
void ReadVertex(AbcCursor& f, AbcVertex& vertex);
void ReadKeyFrame(AbcCursor& f, AbcKeyFrame& keyFrame);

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

#endif
