// Loads fixture bytes into a model through a real file, the way the import command does.
#ifndef VORNICK_TESTS_SUPPORT_LOADHELPERS_H
#define VORNICK_TESTS_SUPPORT_LOADHELPERS_H

#include "abc/AbcModel.h"
#include "framework/CFile.h"
#include "tests/fixtures/AbcFixture.h"

#include <stdexcept>

// Any model that loads through Serialize: version 6 or the later versions.
template <class Model>
void LoadBytes(Model& model, const fixture::Bytes& bytes, const std::string& name = "load.abc")
{
    const std::string path = fixture::WriteTempFile(bytes, name);
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary))
        throw std::runtime_error("cannot open " + path);
    CArchive archive(&file, CArchive::load);
    model.Serialize(archive);
}

inline std::string Text(const AbcString& s)
{
    return std::string(s.text.Bytes());
}

#endif
