// Writes a document as one .glb, or as a .gltf with its buffer in a .bin beside it. Every write and
// every close is checked; on a failure what was written is removed where it is a regular file
// (never a device or a link named as the output), and the reason is given.
#ifndef VORNICK_TOOLS_ABCIMPORT_GLTF_GLTFWRITER_H
#define VORNICK_TOOLS_ABCIMPORT_GLTF_GLTFWRITER_H

#include "tools/abcimport/gltf/GltfDocument.h"

#include <ostream>
#include <string>

// The .bin's file name as the .gltf names it: a URI that resolves to the file.
namespace gltf
{

// What would end the path or change its meaning ('%', '#', '?'), backslashes, quotes, control
// bytes and, in a name that is not UTF-8, every byte past ASCII are percent-encoded; the rest stays
// as it is, as readers that do not decode URIs expect it.
std::string UriOfFileName(const std::string& name);

} // namespace gltf

namespace gltf
{

// Empty when written; otherwise why not, e.g. "No space left on device", naming the .bin when it
// was the buffer's file that failed.
std::string WriteGlb(const Document& document, const std::string& path);

// The buffer goes to `binPath`, named in the .gltf by its file name as a URI. Nothing is written
// to `binPath` when the buffer is empty.
std::string WriteGltf(const Document& document, const std::string& path,
                      const std::string& binPath);

// The document's JSON; `bufferUri` is null for a GLB, whose buffer has none.
void WriteJson(const Document& document, const std::string* bufferUri, std::ostream& out);

} // namespace gltf

#endif
