#include "bench/ImportSteps.h"

#include "convert/MeshBuilder.h"
#include "framework/CFile.h"

#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bench
{

void ReadWholeFile(const std::string& path, std::vector<char>& bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path);
    struct stat status = {};
    ::fstat(fd, &status);
    bytes.resize(static_cast<std::size_t>(status.st_size));
    const ssize_t got = ::read(fd, bytes.data(), bytes.size());
    ::close(fd);
    if (got < 0 || static_cast<std::size_t>(got) != bytes.size())
        throw std::runtime_error("cannot read " + path + " in one read");
}

void LoadModel(CAbcModel& model, const std::string& path, bool bake)
{
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary))
        throw std::runtime_error("cannot open " + path);
    CArchive archive(&file, CArchive::load);
    if (bake)
        model.Serialize(archive);
    else
        model.LoadUnbaked(archive);
}

void BuildMeshes(const CAbcModel& model, msModel* host)
{
    msModel_Destroy(host);
    const int index = msModel_AddMaterial(host);
    msMaterial_SetName(msModel_GetMaterialAt(host, index), "Texture");
    CMeshBuilder builder;
    builder.m_hostModel = host;
    builder.m_abcModel = &model;
    builder.BuildNode(&model.m_rootNode);
}

} // namespace bench
