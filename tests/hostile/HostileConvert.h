// What the converter does with an untrusted file besides the host import, checked for the same
// promises: its one load, the --info report in text and JSON and, for a file of pieces, the
// skinned export built and written into memory, with no crash, a refusal that builds no host
// model, and heap use in proportion to the file.
#ifndef VORNICK_TESTS_HOSTILE_HOSTILECONVERT_H
#define VORNICK_TESTS_HOSTILE_HOSTILECONVERT_H

#include <span>
#include <string>
#include <vector>

// Every broken promise, in words; empty when the conversion behaved.
std::vector<std::string> ConvertHostile(const std::string& name,
                                        std::span<const unsigned char> bytes);

#endif
