// The model library's readers that an older modeller lacks, as an export reaches them: one table
// of pointers, filled by whoever knows the library at hand. A null entry is a function this
// modeller lacks.
#ifndef VORNICK_HOST_MSREADFUNCTIONS_H
#define VORNICK_HOST_MSREADFUNCTIONS_H

#include "host/msLib.h"

struct msReadFunctions
{
    // Joints and their keys: all or none; without them the model reads as one without joints.
    int(MSLIB_CALL* getBoneCount)(msModel*);
    msBone*(MSLIB_CALL* getBoneAt)(msModel*, int);
    void(MSLIB_CALL* getName)(msBone*, char*, int);
    void(MSLIB_CALL* getParentName)(msBone*, char*, int);
    int(MSLIB_CALL* getFlags)(msBone*);
    void(MSLIB_CALL* getPosition)(msBone*, msVec3);
    void(MSLIB_CALL* getRotation)(msBone*, msVec3);
    int(MSLIB_CALL* getPositionKeyCount)(msBone*);
    msPositionKey*(MSLIB_CALL* getPositionKeyAt)(msBone*, int);
    int(MSLIB_CALL* getRotationKeyCount)(msBone*);
    msRotationKey*(MSLIB_CALL* getRotationKeyAt)(msBone*, int);
    // Optional: without it the keyframer's length is the last key's frame.
    int(MSLIB_CALL* getTotalFrames)(msModel*);
    // Optional: without it the model has no comment.
    int(MSLIB_CALL* getComment)(msModel*, char*, int);
    // Optional, the first three or none: without them each vertex has its one bone alone; the
    // extra word is optional on its own (without it, no vertex carries its index in the file).
    msVertexEx*(MSLIB_CALL* getVertexExAt)(msMesh*, int);
    int(MSLIB_CALL* getBoneIndices)(msVertexEx*, int);
    int(MSLIB_CALL* getBoneWeights)(msVertexEx*, int);
    unsigned int(MSLIB_CALL* getExtra)(msVertexEx*, int);
};

#ifdef __cplusplus
inline bool HasJointReaders(const msReadFunctions& f)
{
    return f.getBoneCount && f.getBoneAt && f.getName && f.getParentName && f.getFlags &&
           f.getPosition && f.getRotation && f.getPositionKeyCount && f.getPositionKeyAt &&
           f.getRotationKeyCount && f.getRotationKeyAt;
}

inline bool HasVertexExReaders(const msReadFunctions& f)
{
    return f.getVertexExAt && f.getBoneIndices && f.getBoneWeights;
}
#endif

#endif
