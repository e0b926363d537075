// Reads an (animset ...) node straight from the text into its keys and tracks, without a node
// tree, for the animsets that make up most of a large model. It takes only the layout every
// writer produces: the name, one (keyframe (keyframe (times ...) (values ...))) and one
// (anims ( (anim (parent S) (frames (posquat ( ((x y z) (x y z w))... )))) ... )). Anything else,
// and any fault, makes it decline, so that the tree reader reads that text and refuses or warns
// as it always does.
#ifndef VORNICK_LTA_LTAANIMSETPARSER_H
#define VORNICK_LTA_LTAANIMSETPARSER_H

#include "abc/AbcPiecesModel.h"
#include "lta/LtaCursor.h"

#include <cstdint>
#include <string_view>
#include <vector>

// One animset as the text gives it: the names are the text's bytes (it holds no escapes), the
// transforms track after track in the order of the text, each of `keys.size()` keys.
struct LtaParsedAnimset
{
    std::string_view name;
    abc::Array<AbcPiecesKey> keys;
    std::vector<std::string_view> parents; // the node each track drives, in the text's order
    abc::Array<AbcTransform> transforms;
};

class CLtaAnimsetParser
{
public:
    explicit CLtaAnimsetParser(CLtaCursor& cursor) : m_cursor(cursor) {}

    // Reads the animset whose '(' is at the cursor into `out`; false when it declines (the
    // cursor then stands anywhere).
    bool Read(LtaParsedAnimset& out);

private:
    bool Open();
    bool Close();
    // The next item is a bare run that is a symbol equal to `word`.
    bool Word(std::string_view word);
    // The bytes of a string without escapes, of at most 65535 bytes.
    bool String(std::string_view& value);
    // The bare run at the cursor, after white space; empty when the cursor is at no bare run.
    std::string_view Run();
    bool Float(float& value);
    // Reads '(' and `count` floats and ')'.
    bool Floats(float* out, int count);
    bool ReadKeyframe(LtaParsedAnimset& out);
    bool ReadTrack(LtaParsedAnimset& out);

    CLtaCursor& m_cursor;
    // Each track's keys, collected before the animset's array is sized.
    std::vector<AbcTransform> m_scratch;
};

#endif
