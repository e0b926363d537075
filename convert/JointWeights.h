// A stored vertex's influences as the modeller's four bones hold them, in whole hundredths.
#ifndef VORNICK_CONVERT_JOINTWEIGHTS_H
#define VORNICK_CONVERT_JOINTWEIGHTS_H

#include "abc/AbcPiecesRecords.h"
#include "convert/JointPlan.h"

// The four largest influences scaled to 100, each rounded down and the hundredths left over
// handed one each to the largest remainders (of equal ones the earlier); weights of 0 dropped.
VertexBones HundredthWeights(const AbcPiecesVertex& vertex);

#endif
