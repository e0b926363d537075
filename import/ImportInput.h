// What one import reads: a file opened by name and read as it is loaded (the plug-in's way), or
// bytes the caller holds already that stand for a file.
#ifndef VORNICK_IMPORT_IMPORTINPUT_H
#define VORNICK_IMPORT_IMPORTINPUT_H

#include <cstdint>
#include <span>
#include <string>

// The loader numbers the bytes of a file in memory in 32 bits, as the format numbers offsets.
inline constexpr std::uint64_t kMaxInputBytes = 0xFFFFFFFFu;

struct ImportInput
{
    enum class Source
    {
        StreamedFile,
        HeldBytes,
    };

    Source source = Source::StreamedFile;
    std::string path;                     // the file's name, as messages show it
    std::span<const unsigned char> bytes; // HeldBytes only; the caller keeps them alive

    static ImportInput Streamed(std::string path)
    {
        return {Source::StreamedFile, std::move(path), {}};
    }
    static ImportInput Held(std::string path, std::span<const unsigned char> bytes)
    {
        return {Source::HeldBytes, std::move(path), bytes};
    }
};

#endif
