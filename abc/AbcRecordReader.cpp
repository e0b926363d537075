/*
 * Decodes the larger records field by field through a shared cursor. The order of the reads is the
 * file's layout, so swapping two shifts all that follows.
 */
#include "abc/AbcRecordReader.h"

void ReadString(CAbcCursor& f, AbcString& string)
{
    string.length = f.U16();
    if (string.length == 0)
    {
        string.text.Empty();
        return;
    }
    // Checked before the buffer grows, so a bogus length costs no memory.
    f.RequireRecords(string.length, 1, "text bytes");
    // Sizing by the stored length, not by a terminator, keeps zero bytes inside the text.
    f.Take(string.text.GetBufferSetLength(string.length), string.length);
}

void ReadSectionHeader(CAbcCursor& f, AbcSectionHeader& header)
{
    ReadString(f, header.name);
    header.next = f.S32();
}

void ReadTriangle(CAbcCursor& f, AbcTriangle& triangle)
{
    // The UV pairs take 24 bytes, the indices 6 and the normal 3, together kTriangleBytes.
    for (UVPair& uv : triangle.uv)
        ReadUV(f, uv);
    for (std::uint16_t& index : triangle.vertexIndex)
        index = f.U16();
    ReadNormalBytes(f, triangle.normal);
}

void ReadVertex(CAbcCursor& f, AbcVertex& vertex)
{
    ReadVector(f, vertex.position);
    ReadNormalBytes(f, vertex.normal);
    vertex.nodeIndex = f.U8();
    vertex.word1 = f.U16();
    vertex.word2 = f.U16();
}

void ReadKeyFrame(CAbcCursor& f, AbcKeyFrame& keyFrame)
{
    keyFrame.value = f.U32();
    ReadVector(f, keyFrame.vector1);
    ReadVector(f, keyFrame.vector2);
    ReadString(f, keyFrame.text);
}
