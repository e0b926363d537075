#include "tools/abcimport/export/SceneFileWriter.h"

#include "tools/abcimport/export/FbxNullRecords.h"
#include "tools/abcimport/export/ObjObjectLines.h"
#include "tools/abcimport/output/OutputFile.h"

#include <assimp/Exporter.hpp>
#include <assimp/IOStream.hpp>
#include <assimp/IOSystem.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace
{

// A file stream that records in `failed` any write, flush or close that did not succeed; the
// library deletes its streams without closing them, so the close happens in the destructor.
// What went wrong first: whether a write failed, and the system's reason.
struct WriteFault
{
    bool failed = false;
    int error = 0;

    void Record(int reason = errno)
    {
        if (!failed)
            error = reason;
        failed = true;
    }
};

class CheckedStream : public Assimp::IOStream
{
public:
    CheckedStream(std::FILE* file, WriteFault& failed, std::set<CheckedStream*>& open)
        : m_file(file), m_failed(failed), m_open(open)
    {
        m_open.insert(this);
    }
    ~CheckedStream() override
    {
        m_open.erase(this);
        if (std::fclose(m_file) != 0)
            m_failed.Record();
    }

    size_t Read(void* buffer, size_t size, size_t count) override
    {
        return std::fread(buffer, size, count, m_file);
    }
    size_t Write(const void* buffer, size_t size, size_t count) override
    {
        const size_t written = std::fwrite(buffer, size, count, m_file);
        if (written != count)
            m_failed.Record();
        return written;
    }
    aiReturn Seek(size_t offset, aiOrigin origin) override
    {
        const int whence = origin == aiOrigin_CUR   ? SEEK_CUR
                           : origin == aiOrigin_END ? SEEK_END
                                                    : SEEK_SET;
        return std::fseek(m_file, static_cast<long>(offset), whence) == 0 ? aiReturn_SUCCESS
                                                                          : aiReturn_FAILURE;
    }
    size_t Tell() const override { return static_cast<size_t>(std::ftell(m_file)); }
    size_t FileSize() const override
    {
        const long at = std::ftell(m_file);
        std::fseek(m_file, 0, SEEK_END);
        const long size = std::ftell(m_file);
        std::fseek(m_file, at, SEEK_SET);
        return size < 0 ? 0 : static_cast<size_t>(size);
    }
    void Flush() override
    {
        if (std::fflush(m_file) != 0)
            m_failed.Record();
    }

private:
    std::FILE* m_file;
    WriteFault& m_failed;
    std::set<CheckedStream*>& m_open;
};

class CheckedFileSystem : public Assimp::IOSystem
{
public:
    explicit CheckedFileSystem(WriteFault& failed) : m_failed(failed) {}
    // Some of the library's writers drop their stream on a failed write without closing it;
    // whatever is still open when the exporter lets go of the file system is closed here.
    ~CheckedFileSystem() override
    {
        while (!m_open.empty())
            delete *m_open.begin();
    }

    bool Exists(const char* file) const override
    {
        std::error_code error;
        return std::filesystem::exists(file, error);
    }
    char getOsSeparator() const override { return '/'; }
    Assimp::IOStream* Open(const char* file, const char* mode) override
    {
        std::FILE* opened = std::fopen(file, mode);
        if (!opened)
        {
            m_failed.Record();
            return nullptr;
        }
        // Owned by the library from here, which deletes it through Close or directly.
        return new CheckedStream(opened, m_failed, m_open);
    }
    void Close(Assimp::IOStream* stream) override { delete stream; }

private:
    WriteFault& m_failed;
    std::set<CheckedStream*> m_open;
};

// The COLLADA and FBX writers stamp their files through std::localtime, whose one buffer batch
// workers would share; those two formats are written one at a time.
std::mutex& ClockWriters()
{
    static std::mutex writers;
    return writers;
}

// The binary FBX writer seeks back to write each record's length, which a pipe or device named as
// the output cannot take: it writes into memory, and the file is written whole from there with
// the null records it leaves out put back (see FbxNullRecords.h).
ExportResult WriteFbx(const aiScene& scene, const ExportFormat& format, const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    {
        const std::lock_guard<std::mutex> oneAtATime(ClockWriters());
        Assimp::Exporter exporter;
        const aiExportDataBlob* blob = exporter.ExportToBlob(&scene, std::string(format.assimpId));
        if (!blob)
            return CannotWrite(0, exporter.GetErrorString());
        const auto* data = static_cast<const std::uint8_t*>(blob->data);
        bytes.assign(data, data + blob->size);
    }
    const std::optional<std::vector<std::uint8_t>> repaired = WithFbxNullRecords(bytes);
    if (!repaired)
        return CannotWrite(0, "the export library wrote an FBX file whose records do not fit");
    gltf::COutputFile out(path);
    out.Write(repaired->data(), repaired->size());
    if (const std::string reason = out.Close(); !reason.empty())
    {
        RemovePartialOutput(path, format);
        return {ExportResult::kCannotWrite, "cannot write the output file: " + reason};
    }
    return {};
}

} // namespace

void RemovePartialOutput(const std::string& path, const ExportFormat& format)
{
    for (const std::string& written : {path, CompanionPath(path, format)})
    {
        std::error_code ignored;
        if (!written.empty() &&
            std::filesystem::is_regular_file(std::filesystem::symlink_status(written, ignored)))
            std::filesystem::remove(written, ignored);
    }
}

ExportResult WriteSceneFile(const aiScene& scene, const ExportFormat& format,
                            const std::string& path)
{
    if (format.name == "fbx")
        return WriteFbx(scene, format, path);
    // Declared first, so that it outlives the exporter and the streams it deletes.
    WriteFault fault;
    std::string why;
    {
        std::unique_lock<std::mutex> oneAtATime(ClockWriters(), std::defer_lock);
        if (format.name == "dae")
            oneAtATime.lock();
        Assimp::Exporter exporter;
        // The exporter owns its file system and deletes it.
        exporter.SetIOHandler(new CheckedFileSystem(fault));
        if (exporter.Export(&scene, std::string(format.assimpId), path) != aiReturn_SUCCESS)
        {
            // The library's words, unless a stream has given the system's reason already.
            fault.Record(0);
            why = exporter.GetErrorString();
        }
    }
    errno = 0;
    if (!fault.failed && format.name == "obj" && !AddObjectLines(path))
        fault.Record();
    if (!fault.failed)
        return {};
    RemovePartialOutput(path, format);
    return CannotWrite(fault.error, why);
}

ExportResult CannotWrite(int error, const std::string& fallback)
{
    const std::string reason = error ? std::strerror(error) : fallback;
    return {ExportResult::kCannotWrite,
            "cannot write the output file" + (reason.empty() ? std::string() : ": " + reason)};
}
