// Loads fixture bytes from memory into either model, unbaked, and writes the model back.
#ifndef VORNICK_TESTS_ABC_WRITERHELPERS_H
#define VORNICK_TESTS_ABC_WRITERHELPERS_H

#include "abc/AbcGeometryWriter.h"
#include "abc/AbcModel.h"
#include "abc/AbcPiecesModel.h"
#include "abc/AbcPiecesWriter.h"
#include "framework/CFile.h"
#include "tests/fixtures/AbcFixture.h"

#include <stdexcept>

// The load is unbaked because the writer refuses a baked model. The caller must keep the bytes
// alive during the call, as the file is opened on a pointer into them.
inline void LoadFromMemory(CAbcModel& model, const fixture::Bytes& bytes)
{
    CFile file;
    if (!file.OpenMemory("memory.abc", bytes.data(), bytes.size()))
        throw std::runtime_error("cannot open the bytes");
    CArchive archive(&file, CArchive::load);
    model.LoadUnbaked(archive);
}

// The same for the pieces family, which goes through Serialize. Errors from the loader pass
// through to the test.
inline void LoadFromMemory(CAbcPiecesModel& model, const fixture::Bytes& bytes)
{
    CFile file;
    if (!file.OpenMemory("memory.abc", bytes.data(), bytes.size()))
        throw std::runtime_error("cannot open the bytes");
    CArchive archive(&file, CArchive::load);
    model.Serialize(archive);
}

// Throws CAbcWriteError when the layout cannot hold the model.
inline fixture::Bytes Written(const CAbcModel& model)
{
    return CAbcGeometryWriter(model).Write();
}

inline fixture::Bytes Written(const CAbcPiecesModel& model)
{
    return CAbcPiecesWriter(model).Write();
}

// The bytes of a load written back.
template <class Model> fixture::Bytes ReSaved(const fixture::Bytes& bytes)
{
    // The type of Model picks the overloads of LoadFromMemory and Written, so it must be one of
    // the two model classes.
    Model model;
    LoadFromMemory(model, bytes);
    return Written(model);
}

#endif
