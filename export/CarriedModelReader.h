// The reader of the block an import leaves after the comment's "LithTech ABC model:" line: one
// (abc-model ...) node of LTA text, read with the LTA tokenizer and node parser into the carried
// items. The default reader of the converter and the export plug-in.
#ifndef VORNICK_EXPORT_CARRIEDMODELREADER_H
#define VORNICK_EXPORT_CARRIEDMODELREADER_H

#include "export/CarriedModel.h"

#include <optional>
#include <string_view>

// Nullopt for a text that is not such a node, or that holds an item of another shape, a number
// out of its field's range or a version other than 9 to 12; kinds of item it does not know are
// passed over. Text after the node is left unread.
std::optional<CarriedModel> ReadCarriedModelBlock(std::string_view text);

#endif
