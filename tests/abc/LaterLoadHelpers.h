// Loads fixture bytes of the later versions into a model through a real file.
#ifndef VORNICK_TESTS_ABC_LATERLOADHELPERS_H
#define VORNICK_TESTS_ABC_LATERLOADHELPERS_H

#include "abc/AbcLaterModel.h"
#include "tests/abc/LoadHelpers.h"

inline void LoadLaterBytes(AbcLaterModel& model, const fixture::Bytes& bytes,
                           const std::string& name = "later.abc")
{
    LoadBytes(model, bytes, name);
}

#endif
