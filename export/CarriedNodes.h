// The carried node-indexed items matched to the exported nodes: a joint stands for carried node
// k when its name is the name the import made of `nodeNames[k]` (cut and made unique).
#ifndef VORNICK_EXPORT_CARRIEDNODES_H
#define VORNICK_EXPORT_CARRIEDNODES_H

#include "export/CarriedModel.h"

#include <optional>
#include <string>
#include <vector>

struct CarriedNodeMatch
{
    std::vector<std::string> fullNames;             // per node: the name the file gets
    std::vector<std::optional<std::size_t>> source; // per node: its carried k, if any
    std::size_t gone = 0;                           // carried names no node matches
    std::vector<std::string> goneNames;
};

CarriedNodeMatch MatchCarriedNodes(const std::vector<std::string>& jointNames,
                                   const CarriedModel& carried);

#endif
