// The model library's joint functions as the import reaches them: one table of pointers, filled
// by whoever knows the library at hand. A null entry is a function this modeller lacks.
#ifndef VORNICK_HOST_MSJOINTFUNCTIONS_H
#define VORNICK_HOST_MSJOINTFUNCTIONS_H

#include "host/msLib.h"

struct msJointFunctions
{
    int(MSLIB_CALL* addBone)(msModel*);
    msBone*(MSLIB_CALL* getBoneAt)(msModel*, int);
    void(MSLIB_CALL* setName)(msBone*, const char*);
    void(MSLIB_CALL* setParentName)(msBone*, const char*);
    void(MSLIB_CALL* setFlags)(msBone*, int);
    void(MSLIB_CALL* setPosition)(msBone*, msVec3);
    void(MSLIB_CALL* setRotation)(msBone*, msVec3);
    int(MSLIB_CALL* addPositionKey)(msBone*, float, msVec3);
    int(MSLIB_CALL* addRotationKey)(msBone*, float, msVec3);
    void(MSLIB_CALL* setBoneIndex)(msVertex*, char);
    int(MSLIB_CALL* setTotalFrames)(msModel*, int);
    int(MSLIB_CALL* setFrame)(msModel*, int);
    // Optional: without it the model has no comment.
    void(MSLIB_CALL* setComment)(msModel*, const char*);
    // Optional, all three or none: without them each vertex takes its largest weight alone.
    msVertexEx*(MSLIB_CALL* getVertexExAt)(msMesh*, int);
    int(MSLIB_CALL* setBoneIndices)(msVertexEx*, int, int);
    int(MSLIB_CALL* setBoneWeights)(msVertexEx*, int, int);
    // Optional, with the three above: without it no vertex keeps its index in the file.
    unsigned int(MSLIB_CALL* setExtra)(msVertexEx*, int, unsigned int);
};

#ifdef __cplusplus
// Whether the table holds every function that joints and keys need.
inline bool HasJointFunctions(const msJointFunctions& f)
{
    return f.addBone && f.getBoneAt && f.setName && f.setParentName && f.setFlags &&
           f.setPosition && f.setRotation && f.addPositionKey && f.addRotationKey &&
           f.setBoneIndex && f.setTotalFrames && f.setFrame;
}

inline bool HasVertexEx(const msJointFunctions& f)
{
    return f.getVertexExAt && f.setBoneIndices && f.setBoneWeights;
}
#endif

#endif
