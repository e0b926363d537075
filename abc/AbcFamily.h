// Which of the two layouts a file follows, told from its section chain alone.
#ifndef VORNICK_ABC_ABCFAMILY_H
#define VORNICK_ABC_ABCFAMILY_H

#include "abc/AbcCursor.h"

enum class AbcFamily
{
    Geometry, // Header, Geometry, Nodes, Animation, AnimDims: CAbcModel
    Pieces,   // Header, Pieces, Nodes, ... of versions 9 to 12 and beyond: CAbcPiecesModel
};

// Walks the chain: a file with a "Pieces" section and no "Geometry" section is of the later
// family, any other of version 6. A chain that breaks is judged by the sections before the break:
// the loader of that family meets the same break and refuses the file with the same words.
AbcFamily DetectFamily(CAbcCursor& f);

#endif
