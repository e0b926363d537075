// Sound files with every kind of record, from which the hostile tests and the fuzzer's seeds are
// made, and the places of their count fields, worked out from the layout.
#ifndef VORNICK_TESTS_HOSTILE_HOSTILEFIXTURES_H
#define VORNICK_TESTS_HOSTILE_HOSTILEFIXTURES_H

#include "tests/fixtures/AbcFixture.h"
#include "tests/fixtures/PiecesFixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hostile
{

// Every section, words in the word table and on nodes, texts in every place, two animations.
fixture::Model RichModel();
// The same tree with vertex frames in the tracks of the node that has words.
fixture::Model FramedModel();
// The same frames, each written right after its keyframe's transform.
fixture::Model InterleavedModel();

// A version-12 model with a record of every kind: two pieces of two levels, a tree of three
// nodes, weight sets, a child model besides the model itself, two animations, two sockets.
fixture::pieces::Model RichPiecesModel();

struct NamedFile
{
    std::string name;
    fixture::Bytes bytes;
};
// The sound files the hostile table and the seed corpus start from.
std::vector<NamedFile> SoundFiles();

// A u32 count of a built file: what it counts, where it sits, and the size of the smallest record
// it counts (0 for the word table, whose entry count is one more than its value).
struct CountField
{
    std::string name;
    std::size_t offset;
    std::uint64_t recordBytes;
    std::uint64_t value; // the count as the sound file holds it
    // A total the layout repeats for information only: any value of it reads the same.
    bool informational = false;
};
std::vector<CountField> CountFields(const fixture::Model& model);
std::vector<CountField> CountFields(const fixture::pieces::Model& model);

// Where each section header's `next` sits in the file that `model` builds, and where each
// section header begins.
struct SectionPlace
{
    std::string name;
    std::size_t header;
    std::size_t next;
    std::size_t body;
};
std::vector<SectionPlace> SectionPlaces(const fixture::Model& model);

fixture::Bytes WithU32(fixture::Bytes bytes, std::size_t at, std::uint32_t value);

// A file whose node tree is a chain `levels` deep, written without recursion.
fixture::Bytes DeepTreeFile(std::size_t levels);

} // namespace hostile

#endif
