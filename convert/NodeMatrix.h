// A version-6 node's matrix relative to its parent, as the rest-pose bake builds it from a
// keyframe's translation and rotation.
#ifndef VORNICK_CONVERT_NODEMATRIX_H
#define VORNICK_CONVERT_NODEMATRIX_H

#include "abc/AbcRecords.h"
#include "math/Matrix4.h"

// The rotation the bake poses keyframe 0 with: the slerp of the first two keyframes' rotations
// at parameter 0.
Quaternion BlendAtKeyFrameZero(const Quaternion& a, Quaternion b);

// The matrix of rotation q and translation p; it turns points by the conjugate of q.
Matrix4 NodeLocalMatrix(const Quaternion& q, const Vec3& p);

#endif
