// Which of the two layouts a file follows, told from its section chain alone.
#ifndef VORNICK_ABC_ABCFAMILY_H
#define VORNICK_ABC_ABCFAMILY_H

#include "abc/AbcCursor.h"

#include <span>

enum class AbcFamily
{
    Geometry, // Header, Geometry, Nodes, Animation, AnimDims: CAbcModel
    Pieces,   // Header, Pieces, Nodes, ... of versions 9 to 12 and beyond: CAbcPiecesModel
};

// Walks the chain: a file with a "Pieces" section and no "Geometry" section is of the later
// family, any other of version 6. A chain that breaks is judged by the sections before the break:
// the loader of that family meets the same break and refuses the file with the same words.
AbcFamily DetectFamily(CAbcCursor& f);

// Whether the bytes are an LTA text model rather than an ABC file: the first byte that is not
// white space (blank, tab, CR, LF) is '('. No ABC file begins so: its first bytes are the length
// of the name "Header".
bool IsLtaText(std::span<const unsigned char> bytes);
// The same for an open file, looked at from its start; the position is at the start after.
bool IsLtaText(CAbcCursor& f);

#endif
