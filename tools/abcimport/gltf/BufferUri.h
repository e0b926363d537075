// The .bin's file name as the .gltf names it: a URI that resolves to the file.
#ifndef VORNICK_TOOLS_ABCIMPORT_GLTF_BUFFERURI_H
#define VORNICK_TOOLS_ABCIMPORT_GLTF_BUFFERURI_H

#include <string>

namespace gltf
{

// What would end the path or change its meaning ('%', '#', '?'), backslashes, quotes, control
// bytes and, in a name that is not UTF-8, every byte past ASCII are percent-encoded; the rest stays
// as it is, as readers that do not decode URIs expect it.
std::string UriOfFileName(const std::string& name);

} // namespace gltf

#endif
