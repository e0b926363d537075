/*
 * Lays a glTF document out on disk, either as one binary container or as JSON text with the buffer
 * in a second file. The JSON is built whole in memory first, because the container states its
 * length ahead of it. Failures are gathered when a file is closed: Finish turns them into a reason
 * and removes the file, so an empty string means success all the way up.
 */
#include "tools/abcimport/gltf/GltfWriter.h"

#include "tools/abcimport/output/NameText.h"
#include "tools/abcimport/output/OutputFile.h"

#include <filesystem>
#include <sstream>
#include <string_view>

namespace gltf
{
namespace
{

void PutU32(COutputFile& file, std::uint32_t value)
{
    // Shifting puts the lowest byte first whatever the host's byte order: 0x01020304 goes out as
    // 04 03 02 01.
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
        static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    file.Write(bytes, sizeof bytes);
}

std::size_t Padded(std::size_t size)
{
    // Rounds up to a multiple of four: 5 gives 8, and 8 stays 8.
    return (size + 3) / 4 * 4;
}

// Empty when written; otherwise the reason, and the file is gone.
std::string Finish(COutputFile& file, const std::string& path)
{
    std::string reason = file.Close();
    if (!reason.empty())
        COutputFile::Remove(path);
    return reason;
}

} // namespace

std::string WriteGlb(const Document& document, const std::string& path)
{
    std::ostringstream text;
    WriteJson(document, nullptr, text);
    const std::string json = text.str();
    // An empty buffer gets no chunk, not even a header. With 5 bytes of JSON and 6 of buffer the
    // total is 12 + 8 + 8 + 8 + 8 = 44.
    const std::size_t binLength = document.buffer.empty() ? 0 : 8 + Padded(document.buffer.size());
    const std::size_t total = 12 + 8 + Padded(json.size()) + binLength;
    // Tested before the output is opened, so a refusal leaves an existing file alone; the 32-bit
    // casts below rely on it.
    if (total > 0xFFFFFFFFu)
        return "the model is too large for one GLB file (4 GB at the most)";

    COutputFile file(path);
    file.Write("glTF", 4);
    PutU32(file, 2);
    PutU32(file, static_cast<std::uint32_t>(total));
    PutU32(file, static_cast<std::uint32_t>(Padded(json.size())));
    file.Write("JSON", 4);
    file.Write(json.data(), json.size());
    // The JSON chunk is padded with blanks, the binary chunk with zeros.
    file.PadToFour(json.size(), ' ');
    if (!document.buffer.empty())
    {
        PutU32(file, static_cast<std::uint32_t>(Padded(document.buffer.size())));
        file.Write("BIN\0", 4);
        file.Write(document.buffer.data(), document.buffer.size());
        file.PadToFour(document.buffer.size(), '\0');
    }
    return Finish(file, path);
}

std::string WriteGltf(const Document& document, const std::string& path, const std::string& binPath)
{
    if (!document.buffer.empty())
    {
        COutputFile bin(binPath);
        bin.Write(document.buffer.data(), document.buffer.size());
        if (std::string reason = Finish(bin, binPath); !reason.empty())
            return std::filesystem::path(binPath).filename().string() + ": " + reason;
    }
    const std::string uri = UriOfFileName(std::filesystem::path(binPath).filename().string());
    std::ostringstream text;
    WriteJson(document, &uri, text);
    const std::string json = text.str();
    COutputFile file(path);
    file.Write(json.data(), json.size());
    std::string reason = Finish(file, path);
    // The .bin goes with its .gltf only if this call wrote it; with an empty buffer, a file
    // already at binPath is not touched.
    if (!reason.empty() && !document.buffer.empty())
        COutputFile::Remove(binPath);
    return reason;
}

} // namespace gltf

namespace gltf
{

std::string UriOfFileName(const std::string& name)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    // A name that the conversion leaves unchanged counts as UTF-8, and its bytes past ASCII are
    // kept.
    const bool utf8 = FileNameToUtf8(name) == name;
    std::string uri;
    for (const char c : name)
    {
        const auto byte = static_cast<unsigned char>(c);
        // For example, a#b becomes a%23b, as byte 0x23 splits into the digits 2 and 3; a blank is
        // kept.
        if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && !utf8) ||
            std::string_view("%#?\\\"").find(c) != std::string_view::npos)
            uri += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
        else
            uri += c;
    }
    return uri;
}

} // namespace gltf
