// Rotations as glTF holds them: unit quaternions (x, y, z, w) that turn points by q v q*. A file's
// rotation turns points by its conjugate (so its local matrix shows), hence the conversion here.
#ifndef VORNICK_TOOLS_ABCIMPORT_ANIMATED_GLTFROTATION_H
#define VORNICK_TOOLS_ABCIMPORT_ANIMATED_GLTFROTATION_H

#include "abc/AbcRecords.h"

struct Rotation
{
    double x = 0, y = 0, z = 0, w = 1;
};

// The rotation a node's local matrix applies for the stored quaternion: its conjugate at unit
// length. A quaternion of all zeros stands for no rotation, as in the rest-pose bake.
Rotation NodeRotation(const Quaternion& stored);

// a then b as one rotation: first b, then a, as with a parent a above a child b.
Rotation Compose(const Rotation& a, const Rotation& b);

Rotation Inverse(const Rotation& r);

double Dot(const Rotation& a, const Rotation& b);

Rotation Negated(const Rotation& r);

void Rotate(const Rotation& r, const double in[3], double out[3]);

// Half a turn about the y axis: (x, y, z) becomes (-x, y, -z), the rule of the host's axes.
constexpr Rotation kHalfTurnY{0, 1, 0, 0};

#endif
