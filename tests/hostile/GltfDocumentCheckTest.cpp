// The glTF rules the fuzz target checks the skinned export against: the sample's document keeps
// them, and each way a builder could break one is found.
#include "tests/hostile/GltfDocumentCheck.h"
#include "tests/fixtures/PiecesSampleModel.h"
#include "tools/abcimport/animated/AnimatedExport.h"
#include "tools/abcimport/load/LoadedInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace
{

// The sound document each breach starts from: the sample is built to bytes, loaded from memory and
// exported, and only the scene's document is kept. PiecesModel's result is dereferenced at once,
// so the sample has to load as a file of pieces.
gltf::Document SampleDocument()
{
    const fixture::Bytes bytes = fixture::pieces::PiecesSampleModel().Build();
    const LoadedInput input = LoadInputBytes("sample12.abc", bytes, 0, nullptr, false);
    return BuildPiecesScene(*PiecesModel(input), 0, msHost_View(input.host.get()), {}).document;
}

// Looks only at the first primitive of the first mesh and gives -1 when it lacks the semantic. The
// breaches below use the result as an index straight away, so they may only name semantics the
// sample has.
int Attribute(const gltf::Document& document, const char* semantic)
{
    for (const gltf::Attribute& attribute : document.meshes[0].primitives[0].attributes)
        if (attribute.semantic == semantic)
            return attribute.accessor;
    return -1;
}

// Overwrites one float in the buffer itself. `component` counts floats from the accessor's start,
// not elements: 3 in an output of rotations is the fourth number of the first key. The accessor's
// min and max stay as they were.
void PutFloat(gltf::Document& document, int accessor, std::size_t component, float value)
{
    const gltf::Accessor& a = document.accessors[static_cast<std::size_t>(accessor)];
    const std::size_t at = document.bufferViews[static_cast<std::size_t>(a.bufferView)].byteOffset +
                           a.byteOffset + component * sizeof(float);
    std::memcpy(document.buffer.data() + at, &value, sizeof value);
}

struct Breach
{
    const char* what;
    std::function<void(gltf::Document&)> change;
};

TEST(GltfDocumentCheck, TheSampleKeepsTheRulesAndEveryBreachIsFound)
{
    const gltf::Document sound = SampleDocument();
    std::vector<std::string> none;
    CheckGltfDocument(sound, none);
    EXPECT_TRUE(none.empty()) << none.front();
    // These two stop the test, because the breaches index skins[0] and animations[0].
    ASSERT_FALSE(sound.skins.empty());
    ASSERT_FALSE(sound.animations.empty());

    const float nan = std::nanf("");
    const Breach breaches[] = {
        {"a translation that is not a number",
         [&](gltf::Document& d) {
             d.nodes[1].translation = {{nan, 0, 0}};
         }},
        {"a rotation not of unit length",
         [](gltf::Document& d) {
             // The direction is still that of the identity; only the length, 2, is wrong.
             d.nodes[1].rotation = {{0, 0, 0, 2}};
         }},
        {"a position past the float's range",
         [](gltf::Document& d) { PutFloat(d, Attribute(d, "POSITION"), 0, INFINITY); }},
        {"positions without min and max", [](gltf::Document& d)
         { d.accessors[static_cast<std::size_t>(Attribute(d, "POSITION"))].min.clear(); }},
        {"a max that differs from the data", [](gltf::Document& d)
         { d.accessors[static_cast<std::size_t>(Attribute(d, "POSITION"))].max[0] += 1; }},
        {"joints as floats",
         [](gltf::Document& d)
         {
             d.accessors[static_cast<std::size_t>(Attribute(d, "JOINTS_0"))].componentType =
                 gltf::ComponentType::kFloat;
         }},
        {"weights that sum to 2",
         [](gltf::Document& d) { PutFloat(d, Attribute(d, "WEIGHTS_0"), 0, 2); }},
        {"an inverse bind that is not a number",
         [&](gltf::Document& d) { PutFloat(d, d.skins[0].inverseBindMatrices, 12, nan); }},
        {"an inverse bind of another type",
         [](gltf::Document& d)
         {
             // Four floats take less room than a matrix's sixteen, so the accessor still fits its
             // view and only its type is wrong.
             d.accessors[static_cast<std::size_t>(d.skins[0].inverseBindMatrices)].type =
                 gltf::AccessorType::kVec4;
         }},
        {"an accessor past its view", [](gltf::Document& d)
         { d.accessors[static_cast<std::size_t>(Attribute(d, "NORMAL"))].count += 1; }},
        {"a key rotation not of unit length",
         [](gltf::Document& d) { PutFloat(d, d.animations[0].samplers[1].output, 3, 3); }},
        {"joints named twice with weight",
         [](gltf::Document& d)
         {
             // The weights become 0.5 + 0.5 + 0 + 0 = 1, so the rule on their sum still holds and
             // the repeated joint is what has to be found.
             PutFloat(d, Attribute(d, "WEIGHTS_0"), 0, 0.5f);
             PutFloat(d, Attribute(d, "WEIGHTS_0"), 1, 0.5f);
             PutFloat(d, Attribute(d, "WEIGHTS_0"), 2, 0);
             PutFloat(d, Attribute(d, "WEIGHTS_0"), 3, 0);
             const gltf::Accessor& joints =
                 d.accessors[static_cast<std::size_t>(Attribute(d, "JOINTS_0"))];
             const std::size_t at =
                 d.bufferViews[static_cast<std::size_t>(joints.bufferView)].byteOffset;
             // Gives the first vertex's second joint the number of its first. This counts on
             // joints of one byte each that begin at the start of their view.
             d.buffer[at + 1] = d.buffer[at];
         }},
        {"key times that go back",
         [](gltf::Document& d)
         {
             const int input = d.animations[0].samplers[0].input;
             PutFloat(d, input, 1, -1);
             // The stated min follows the new time, so that a min differing from the data is not
             // what gets reported.
             d.accessors[static_cast<std::size_t>(input)].min = {-1};
         }},
    };
    for (const Breach& breach : breaches)
    {
        // A new copy for each breach, so that no change carries over into the next one.
        gltf::Document broken = sound;
        breach.change(broken);
        std::vector<std::string> problems;
        CheckGltfDocument(broken, problems);
        // Any problem will do: the test does not ask which rule was named.
        EXPECT_FALSE(problems.empty()) << breach.what;
    }
}

} // namespace
