/*
 * Builds small models whose awkward rotations, shared corners and moving vertices put the animated
 * export to the test, and runs that export on them. TurnedHierarchy makes the base model, and
 * VertexAnimatedHand adds vertex frames to its hand, which HandFramePosition decodes again as the
 * expected positions. Code here finds nodes, vertices and triangles by number, so the pre-order of
 * the nodes and the order in which quads are added must stay as they are. ExportAnimatedModel
 * writes a model to disk, loads it and exports the result through ExportLoaded.
 */
#include "tests/tools/abcimport/animated/AnimatedFixtures.h"

#include "framework/CFile.h"
#include "tests/support/HostFixtures.h"
#include "words/ImportRefusal.h"

#include <cmath>

namespace animated_fixture
{
namespace
{

using fixture::Quat;
using fixture::V3;

// Gives the quaternion for a turn of angle radians about the axis, which need not be a unit vector
// but must not be zero. All four parts are scaled by length, so a value other than 1 yields the
// same rotation stored unnormalised.
Quat Turn(float ax, float ay, float az, float angle, float length = 1)
{
    const float norm = std::sqrt(ax * ax + ay * ay + az * az);
    const float s = std::sin(angle / 2) * length / norm;
    return {ax * s, ay * s, az * s, std::cos(angle / 2) * length};
}

// Two triangles of a small slanted quad around `centre`, all corners on `node`.
void AddQuad(fixture::Model& model, std::uint8_t node, V3 centre)
{
    // Taken before the corners are added, so it is the index of this quad's first vertex: 4 for
    // the second quad, whose faces become 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<std::uint16_t>(model.vertices.size());
    const V3 corners[4] = {
        {-0.2f, -0.1f, 0.05f}, {0.2f, -0.1f, -0.05f}, {0.2f, 0.1f, 0.1f}, {-0.2f, 0.1f, 0}};
    for (const V3& c : corners)
    {
        fixture::Vertex v;
        v.position = {centre.x + c.x, centre.y + c.y, centre.z + c.z};
        // A normal off every axis, so that any turn of it shows.
        v.normal[0] = 40;
        v.normal[1] = -70;
        v.normal[2] = 90;
        v.nodeIndex = node;
        model.vertices.push_back(v);
    }
    const std::uint16_t faces[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (const auto& face : faces)
    {
        fixture::Triangle t;
        for (int k = 0; k < 3; ++k)
        {
            t.corners[k] = static_cast<std::uint16_t>(base + face[k]);
            // The uv depends on the corner's number alone, so both triangles agree where they
            // meet: corner 2 is (0.5, 0.5) in each, and its vertices can be joined.
            t.uv[k][0] = 0.25f * face[k];
            t.uv[k][1] = 1 - 0.25f * face[k];
        }
        model.triangles.push_back(t);
    }
}

} // namespace

fixture::Model TurnedHierarchy()
{
    fixture::Model model;
    // Children come first because each parent takes copies of them; a later change to hand would
    // not reach the tree. The numbers are the pre-order indices by which vertices and tracks refer
    // to nodes.
    fixture::Node hand{"hand", 2, {}, {}, {}, {}, 0};
    fixture::Node arm{"arm", 1, {}, {hand}, {}, {}, 0};
    fixture::Node leg{"leg", 3, {}, {}, {}, {}, 0};
    model.root = {"root", 0, {}, {arm, leg}, {}, {}, 0};
    // Pre-order: root, arm, hand, leg.
    for (std::uint8_t node = 0; node < 4; ++node)
        AddQuad(model, node, {0.1f * node, 0.3f, -0.2f});
    // One triangle with corners on root and arm belongs to no node.
    fixture::Triangle spanning;
    // Vertex 0 is in root's quad, and 4 and 5 are in arm's.
    spanning.corners[0] = 0;
    spanning.corners[1] = 4;
    spanning.corners[2] = 5;
    model.triangles.push_back(spanning);

    // In pre-order, like the tracks. The arm's quaternion has length 2 and the hand's is all zero,
    // so a reader must cope with both.
    const fixture::Transform rest[4] = {
        {{1, 2, 3}, Turn(0, 1, 0, 0.7f)},
        {{0.5f, 0, 0}, Turn(1, 0, 1, 1.1f, 2)},
        {{0, 0.4f, 0.1f}, Quat{0, 0, 0, 0}},
        {{-0.3f, -1, 0}, Turn(1, 2, 3, -2.5f)},
    };
    fixture::Animation swing{"swing", 0, {{0, ""}, {40, ""}, {100, ""}}, {}};
    fixture::Animation still{"still", 0, {{0, ""}}, {}};
    for (int node = 0; node < 4; ++node)
    {
        fixture::Track track;
        track.transforms.push_back(rest[node]);
        for (int k = 1; k < 3; ++k)
        {
            const V3& p = rest[node].position;
            // The leg at k = 1 turns by 3.8 radians, and its quaternion's dot product with the
            // rest one is about -0.82, so its key has to change sign to stay near the one before.
            track.transforms.push_back(
                {{p.x + 0.1f * k, p.y, p.z - 0.2f * k}, Turn(0, 0, 1, 0.8f * k + node)});
        }
        swing.tracks.push_back(track);
        still.tracks.push_back({{rest[node]}, {1, 1, 1}, {0, 0, 0}, {}});
    }
    model.animations = {swing, still};
    model.animDims = {{1, 1, 1}, {1, 1, 1}};
    return model;
}

fixture::Model VertexAnimatedHand()
{
    fixture::Model model = TurnedHierarchy();
    // The hand's quad comes after root's and arm's: vertices 8 to 11, triangles 4 and 5.
    model.vertices.push_back(model.vertices[8]);
    // Four quads make vertices 0 to 15, so the copy is number 16. It starts in the same place as
    // vertex 8 and can be told apart only by how the frames move it.
    const auto fifth = static_cast<std::uint16_t>(model.vertices.size() - 1);
    model.triangles[5].corners[0] = fifth;
    // Sets the order of the positions within a frame: word 4 is the added vertex. The rows of base
    // below follow the same order.
    model.root.children[0].children[0].words = {8, 9, 10, 11, fifth};

    const std::uint8_t base[5][3] = {{0, 0, 0}, {40, 0, 10}, {40, 20, 20}, {0, 20, 5}, {0, 0, 0}};
    const V3 scales[2] = {{0.01f, 0.02f, 0.015f}, {0.02f, 0.01f, 0.01f}};
    const V3 offsets[2] = {{-0.3f, -0.2f, 0.1f}, {0.1f, 0, -0.1f}};
    for (std::size_t a = 0; a < model.animations.size(); ++a)
    {
        fixture::Track& track = model.animations[a].tracks[2];
        // Scale and offset differ between the animations, so decoding one with the other's values
        // gives wrong positions.
        track.scale = scales[a];
        track.offset = offsets[a];
        track.frames.clear();
        for (std::size_t k = 0; k < track.transforms.size(); ++k)
        {
            for (std::size_t j = 0; j < 5; ++j)
            {
                // The fifth parts from the first after frame 0, along x.
                const auto step = static_cast<int>(k + a);
                // All values stay well inside a byte; the largest is 40 + 6 * 2 = 52.
                track.frames.push_back(
                    static_cast<std::uint8_t>(base[j][0] + 6 * step + (j == 4 ? 5 * step : 0)));
                track.frames.push_back(static_cast<std::uint8_t>(base[j][1] + (3 + j) * step));
                track.frames.push_back(static_cast<std::uint8_t>(base[j][2] + 2 * step));
            }
        }
    }
    return model;
}

std::array<float, 3> HandFramePosition(const fixture::Model& model, std::size_t animation,
                                       std::size_t keyFrame, std::size_t word)
{
    const fixture::Track& track = model.animations[animation].tracks[2];
    const std::size_t words = model.root.children[0].children[0].words.size();
    // Frames lie end to end, three bytes to a word. For swing, keyframe 1, word 4 this starts at
    // (1 * 5 + 4) * 3 = 27, where the x byte is 11, giving 11 * 0.01 - 0.3 = -0.19.
    const std::uint8_t* bytes = &track.frames[(keyFrame * words + word) * 3];
    return {static_cast<float>(bytes[0] * double(track.scale.x) + track.offset.x),
            static_cast<float>(bytes[1] * double(track.scale.y) + track.offset.y),
            static_cast<float>(bytes[2] * double(track.scale.z) + track.offset.z)};
}

std::string WriteModel(const fixture::Model& model, const std::string& name)
{
    return fixture::WriteTempFile(model.Build(), name);
}

ExportResult ExportLoaded(const LoadedInput& input, const std::string& output,
                          const ExportFormat& format, const ExportOptions& options,
                          Warnings& warnings)
{
    // A refused import becomes an export result with the import's own message, so tests see it in
    // their status check, and the model is dereferenced only after a successful import.
    if (!input.Imported())
        return {ExportResult::kModelNotExportable,
                "the import refused it: " + ImportMessage(input.outcome)};
    return ExportAnimatedGeometry(*GeometryModel(input), input.outcome.positionsBeforeBake,
                                  input.host.get(), output, format, options, warnings);
}

// The name goes into the folder, the input and the output, so tests need different names to keep
// their files apart. The extension must be one that FindExportFormat knows, as its result is
// dereferenced at once.
Exported ExportAnimatedModel(const fixture::Model& model, const std::string& name,
                             const ExportOptions& options, const std::string& extension)
{
    Exported out;
    out.path = CTempFolder("animated-" + name) + "/" + name + "." + extension;
    out.result = ExportLoaded(LoadInput(WriteModel(model, name + ".abc")), out.path,
                              *FindExportFormat(extension), options, out.warnings);
    return out;
}

} // namespace animated_fixture
