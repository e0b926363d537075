// Loads fixture bytes of the later versions into a model through a real file.
#ifndef VORNICK_TESTS_ABC_LATERLOADHELPERS_H
#define VORNICK_TESTS_ABC_LATERLOADHELPERS_H

#include "abc/AbcLaterModel.h"
#include "framework/CFile.h"
#include "tests/fixtures/AbcFixture.h"

#include <stdexcept>

inline void LoadLaterBytes(AbcLaterModel& model, const fixture::Bytes& bytes,
                           const std::string& name = "later.abc")
{
    const std::string path = fixture::WriteTempFile(bytes, name);
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary))
        throw std::runtime_error("cannot open " + path);
    CArchive archive(&file, CArchive::load);
    model.Serialize(archive);
}

#endif
