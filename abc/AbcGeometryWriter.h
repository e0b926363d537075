// The writer of version-6 files (Header, Geometry, Nodes, Animation, AnimDims) from an unbaked
// CAbcModel: the sections in the order the chain held them, each known one followed by the bytes
// that followed its records, every count and offset from the records. A model loaded from a file
// whose chain runs forward and whose bodies stay within their sections is written back byte for
// byte.
#ifndef VORNICK_ABC_ABCGEOMETRYWRITER_H
#define VORNICK_ABC_ABCGEOMETRYWRITER_H

#include "abc/AbcByteSink.h"
#include "abc/AbcModel.h"

#include <cstdint>
#include <string>
#include <vector>

class CAbcGeometryWriter
{
public:
    explicit CAbcGeometryWriter(const CAbcModel& model) : m_model(model) {}

    // The file's bytes; a model the layout cannot hold, or one whose vertices the bake has moved,
    // raises CAbcWriteError.
    std::vector<std::uint8_t> Write();
    void WriteFile(const std::string& path);

private:
    void WriteRecords(int section);
    void WriteHeader();
    void WriteGeometry();
    void WriteNode(const AbcNode& node, unsigned depth, std::uint64_t& preorder);
    void WriteAnimations();
    void WriteTrack(const AbcNode& node, const AbcNodeTrack& track, std::uint32_t keyFrames);
    void WriteAnimDims();

    const CAbcModel& m_model;
    CAbcByteSink* m_sink = nullptr;
};

#endif
