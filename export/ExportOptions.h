// What a caller gives an export besides the host model: the readers an older modeller may lack,
// and the reader of the carried model block of the comment.
#ifndef VORNICK_EXPORT_EXPORTOPTIONS_H
#define VORNICK_EXPORT_EXPORTOPTIONS_H

#include "export/CarriedModel.h"
#include "host/msReadFunctions.h"

#include <functional>
#include <optional>
#include <string_view>

// Turns the text after the comment's "LithTech ABC model:" line into the carried items; nullopt
// for a text it cannot read.
using ReadCarriedModel = std::function<std::optional<CarriedModel>(std::string_view)>;

struct ExportOptions
{
    // Null, or without the joint readers: the model reads as one without joints.
    const msReadFunctions* readFunctions = nullptr;
    // Without one, a carried block is left unread and every carried item keeps its default.
    ReadCarriedModel readCarried;
};

#endif
