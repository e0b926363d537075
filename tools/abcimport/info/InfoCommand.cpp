/*
 * Reports on each input in turn, choosing the reader by file extension and treating whatever is
 * neither a texture nor a picture as a model. Each report is first written to a string, so that
 * the separators between reports can be fitted around it before it reaches the output. A refused
 * input changes the exit status but does not stop the loop.
 */
#include "tools/abcimport/info/InfoCommand.h"

#include "tools/abcimport/info/AbcInfo.h"
#include "tools/abcimport/texture/ModelTextureReader.h"
#include "tools/abcimport/texture/TextureConversion.h"

#include <sstream>

ExitStatus RunInfo(const std::vector<std::string>& inputs, const std::vector<std::string>& shown,
                   bool json, std::ostream& out,
                   const std::function<LoadedInput(const std::string&)>& load,
                   const std::function<std::optional<ModelSkins>(const std::string&)>& skins,
                   const DtxRequest& pictures)
{
    ExitStatus status = kExitImported;
    // A single input stays a bare JSON object; only two or more are wrapped in an array.
    const bool array = json && inputs.size() > 1;
    if (array)
        out << "[\n";
    for (std::size_t i = 0; i < inputs.size(); ++i)
    {
        std::ostringstream one;
        bool reads = false;
        if (HasDtxExtension(inputs[i]))
            reads = WriteTextureInfo(inputs[i], shown[i], json, one);
        else if (HasPngExtension(inputs[i]))
            reads = WritePictureInfo(inputs[i], shown[i], pictures, json, one);
        else
        {
            AbcInfo info = InspectLoadedInput(load(inputs[i]));
            // Replaces the path the input was loaded from with the name the caller wants shown.
            info.file = shown[i];
            if (skins)
                info.skins = skins(inputs[i]);
            reads = info.imports;
            (json ? WriteInfoJson : WriteInfoText)(info, one);
        }
        // Once set, the refusal stays: a later input that reads well does not reset the status.
        if (!reads)
            status = kExitRefused;
        if (!json)
        {
            out << (i ? "\n" : "") << one.str();
            continue;
        }
        std::string text = one.str();
        // Each report ends in a newline; in an array it is followed by a comma instead.
        text.pop_back();
        // Three inputs give commas after the first two and a bare newline after the last, as JSON
        // allows no trailing comma.
        out << text << (array ? (i + 1 < inputs.size() ? ",\n" : "\n") : "\n");
    }
    if (array)
        out << "]\n";
    return status;
}
