// Loads fixture bytes of the later versions into a model through a real file.
#ifndef VORNICK_TESTS_SUPPORT_PIECESLOADHELPERS_H
#define VORNICK_TESTS_SUPPORT_PIECESLOADHELPERS_H

#include "abc/AbcPiecesModel.h"
#include "tests/support/LoadHelpers.h"

inline void LoadPiecesBytes(CAbcPiecesModel& model, const fixture::Bytes& bytes,
                            const std::string& name = "later.abc")
{
    LoadBytes(model, bytes, name);
}

#endif
