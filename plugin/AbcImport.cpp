#include "plugin/AbcImport.h"

#include "abc/AbcLaterModel.h"
#include "abc/AbcModel.h"
#include "convert/MeshBuilder.h"
#include "convert/PlaceholderMaterial.h"
#include "framework/CFile.h"
#include "plugin/AbcImportLimits.h"
#include "plugin/AbcLaterImport.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

namespace
{

// Loads the open file into the model of its family, `model` without the bake or `later`; returns
// the words to show when the load fails.
CString LoadModel(CAbcModel& model, AbcLaterModel& later, AbcFamily& family, CFile& file,
                  const CString& path)
{
    CString message;
    try
    {
        CArchive archive(&file, CArchive::load, 4096, nullptr);
        AbcCursor cursor(file);
        family = DetectFamily(cursor);
        if (family == AbcFamily::Later)
            later.Load(cursor);
        else
            model.LoadUnbaked(archive);
        archive.Close();
        file.Close();
        return message;
    }
    catch (const AbcFileError& error)
    {
        if (error.GetKind() == AbcFileError::Kind::UnsupportedVersion)
            message.Format("%s: %s", error.Problem().c_str(), path.GetString());
        else
            message.Format("Damaged file: %s: %s", path.GetString(), error.what());
    }
    catch (const std::bad_alloc&)
    {
        message.Format("Out of memory while reading %s.", path.GetString());
    }
    catch (const std::length_error&)
    {
        // An array larger than the address space: only a 32-bit build can get here.
        message.Format("Out of memory while reading %s.", path.GetString());
    }
    catch (const CException& error)
    {
        // The file layer's words begin with the file's name.
        message.Format("Cannot read %s", error.GetErrorMessage().c_str());
    }
    model.Reset();
    later.Reset();
    return message;
}

CString BakeModel(CAbcModel& model, const CString& path)
{
    CString message;
    try
    {
        model.BakeLoadedModel();
        return message;
    }
    catch (const std::bad_alloc&)
    {
        message.Format("Out of memory while reading %s.", path.GetString());
    }
    model.Reset();
    return message;
}

} // namespace

AbcImportResult ImportAbcFile(CAbcModel& model, const CString& path, msModel* hostModel)
{
    AbcLaterModel later;
    return ImportAbcFile(model, later, path, hostModel);
}

AbcImportResult ImportAbcFile(CAbcModel& model, AbcLaterModel& later, const CString& path,
                              msModel* hostModel)
{
    AbcImportResult result;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary, nullptr))
    {
        result.message.Format("Error Opening: %s", path.GetString());
        return result;
    }
    model.Reset();
    later.Reset();
    result.message = LoadModel(model, later, result.family, file, path);
    if (!result.message.IsEmpty())
        return result;
    if (result.family == AbcFamily::Later)
        return BuildLaterModel(later, hostModel);

    // Nodes that share an index each receive a copy of its triangles, so the faces the host would
    // get can be many times the file's; they are held to the same limit.
    const std::uint64_t built = CMeshBuilder::CountBuiltTriangles(model, model.m_rootNode);
    if (model.m_triangleCount > kMaxImportTriangles || model.m_vertexCount > kMaxImportVertices ||
        built > kMaxImportTriangles)
    {
        const std::uint64_t faces =
            model.m_triangleCount <= kMaxImportTriangles && built > kMaxImportTriangles
                ? std::min<std::uint64_t>(built, std::numeric_limits<int>::max())
                : model.m_triangleCount;
        result.message.Format("Too many faces (%d) or vertices (%d).", static_cast<int>(faces),
                              static_cast<int>(model.m_vertexCount));
        return result;
    }

    // The bake moves each vertex once for every node of its index, nodes times vertices at worst,
    // so it waits for the limits: a file refused by them costs no more than its reading. Its
    // positions are the same as a Serialize would give.
    result.message = BakeModel(model, path);
    if (!result.message.IsEmpty())
        return result;

    msModel_Destroy(hostModel);
    AddPlaceholderMaterial(hostModel, "Texture");
    CMeshBuilder builder;
    builder.m_hostModel = hostModel;
    builder.m_abcModel = &model;
    builder.BuildNode(&model.m_rootNode);
    result.status = 0;
    return result;
}
