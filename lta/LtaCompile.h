// What compiling an LTA model into its ABC adds besides the text's own values: the Header's
// counts and string totals, every weight's offset in its node's bind space, and the model itself
// as child model 0.
#ifndef VORNICK_LTA_LTACOMPILE_H
#define VORNICK_LTA_LTACOMPILE_H

#include "abc/AbcPiecesModel.h"

#include <cstdint>
#include <optional>
#include <vector>

// The Header's counts from the contents, the string count and total length over the distinct
// node names, animation names, non-empty key commands, child-model file names and the command
// string when it is not empty. The version and the rest stay as they are.
void CountHeader(const CAbcPiecesModel& model, AbcPiecesHeader& header);

// The inverses of every node's bind matrix, in double, for the weight offsets.
class CBindInverses
{
public:
    explicit CBindInverses(const abc::Array<AbcPiecesNode>& nodes);

    // bias · B⁻¹ · P for a weight on `node` (B its bind matrix) of a vertex at P; nothing when B
    // has no inverse or the offset is not finite as a float.
    std::optional<Vec3> Offset(std::uint32_t node, const Vec3& position, float bias) const;

private:
    std::vector<double> m_inverses; // 16 per node
    std::vector<char> m_invertible;
};

// The inverse of a row-major 4x4 matrix in double; false when it has none.
bool InvertMatrix(const double in[16], double out[16]);

#endif
