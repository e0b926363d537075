// The way back for an untrusted file: a model loaded from it is written, and the written file
// must load and import exactly as the file did.
#ifndef VORNICK_TESTS_HOSTILE_HOSTILERESAVE_H
#define VORNICK_TESTS_HOSTILE_HOSTILERESAVE_H

#include <span>
#include <string>
#include <vector>

struct ReSaveOutcome
{
    bool written = false; // the loader took the bytes and their model was written
    // Every broken promise in words: a write refused, a written file that does not load, or an
    // import that differs in its outcome, its warnings or the host model.
    std::vector<std::string> problems;
};

// Loads `bytes` into the model of their family, unbaked; when that load takes them, writes the
// model, loads the written bytes and imports both (the meshes, the joints and every animation)
// into fresh host models.
ReSaveOutcome ReSave(std::span<const unsigned char> bytes);

#endif
