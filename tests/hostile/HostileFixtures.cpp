/*
 * Builds sound model files full of edge cases and works out where their counts and section links
 * lie, so that a test can overwrite one with WithU32. FramedModel and InterleavedModel each extend
 * the model before them. SectionPlaces finds the sections, and CountFields walks their bodies by
 * adding up record sizes, so both must follow the layout that Build writes.
 */
#include "tests/hostile/HostileFixtures.h"

#include "tests/fixtures/PiecesSampleModel.h"
#include "tests/fixtures/SampleModel.h"

using namespace fixture;

namespace hostile
{

Model RichModel()
{
    Model m;
    m.text1 = "rich";
    m.text2 = std::string("z\0z", 3);
    // The root has two words, the arm one and the other nodes none; FramedModel sizes its frames
    // by these numbers. Among the names are an empty one and one with a NUL inside.
    m.root = {"root", 0, {5, 6}, {}, {}, {}, 1};
    m.root.children.push_back({"arm", 1, {7}, {}, {}, {}, 0});
    m.root.children[0].children.push_back({std::string("ha\0nd", 5), 2, {}, {}, {}, {}, 0});
    m.root.children.push_back({"", 300, {}, {}, {}, {}, 0});
    m.vertices = {{{0, 0, 0}, {1, 2, 3}, 0}, {{1, 0, 0}, {0, 0, 127}, 1},
                  {{0, 1, 0}, {0, 0, 0}, 2}, {{1, 1, 0}, {0, -128, 0}, 0},
                  {{0, 0, 1}, {0, 0, 0}, 0}, {{2, 0, 0}, {0, 0, 0}, 1}};
    Triangle mixed;
    mixed.corners[0] = 0;
    mixed.corners[1] = 1;
    mixed.corners[2] = 2;
    Triangle root;
    root.corners[0] = 0;
    root.corners[1] = 3;
    root.corners[2] = 4;
    Triangle arm;
    arm.corners[0] = 1;
    arm.corners[1] = 5;
    arm.corners[2] = 1;
    // The list holds a triangle that uses one vertex twice and another triangle that appears
    // twice.
    m.triangles = {mixed, root, arm, root};
    Animation first = StillAnimation(m.root, 2, "walk");
    first.keyFrames[1].text = "step";
    // The rotation 0, 0, 0.6, 0.8 has length one, as 0.36 + 0.64 = 1.
    first.tracks[1].transforms[0] = {{1, 0, 0}, {0, 0, 0.6f, 0.8f}};
    m.animations = {first, StillAnimation(m.root, 1, "rest")};
    m.animDims = {{1, 1, 1}, {2, 2, 2}};
    return m;
}

Model FramedModel()
{
    Model m = RichModel();
    for (Animation& a : m.animations)
    {
        // Three bytes per word per keyframe: the root has two words, the arm one.
        a.tracks[0].frames.assign(3 * 2 * a.keyFrames.size(), 0x40);
        // With two keyframes the root's track takes 12 bytes and the arm's 6.
        a.tracks[1].frames.assign(3 * 1 * a.keyFrames.size(), 0x41);
    }
    return m;
}

Model InterleavedModel()
{
    Model m = FramedModel();
    for (Animation& a : m.animations)
        for (Track& t : a.tracks)
            t.interleaved = true;
    return m;
}

pieces::Model RichPiecesModel()
{
    pieces::Model m = pieces::OneTriangle();
    m.command = "NormalRef arm 3StGd";
    m.lodDistances = {300};
    m.root.children = {{"arm", 1, 2, pieces::Translation({-6, 40, 0}), {}},
                       {"leg", 2, 0, pieces::Translation({3, 10, 0}), {}}};
    pieces::Lod& fine = m.pieces[0].lods[0];
    // The two weights add up to 1.
    fine.vertices[1].weights = {{1, {1, 2, 3}, 0.5f}, {2, {1, 1, 1}, 0.5f}};
    // The vertex must be changed before this line, so that the copy gets its weights too. The push
    // may move the LODs, after which the reference is no longer valid.
    m.pieces[0].lods.push_back(fine);
    // Copied only now, so that the second piece has both LODs as well.
    m.pieces.push_back(m.pieces[0]);
    m.pieces[1].name = "head_zTex1";
    m.pieces[1].textureIndex = 1;
    m.weightSets = {{"Blink", {0, 2, 0}}, {"Upper", {1, 1, 1}}};
    m.childModels = {pieces::SelfEntry(m.root, 1), pieces::SelfEntry(m.root, 2)};
    m.childModels[1].fileName = "/base.abc";
    pieces::Animation walk;
    walk.name = "walk";
    walk.keys = {{0, ""}, {300, "FOOTSTEP_KEY 1"}};
    // One track for each of the three nodes, with one transform for each key.
    walk.tracks.assign(3, std::vector<Transform>(2));
    pieces::Animation rest;
    rest.name = "rest";
    rest.keys = {{0, ""}};
    rest.tracks.assign(3, std::vector<Transform>(1));
    m.animations = {walk, rest};
    m.sockets = {{1, "RightHand", {}, {1, 2, 3}}, {0, "Head", {}, {}}};
    m.bindingBlocks = {{{"walk", {}, {}}, {"rest", {}, {}}}, {{"base", {}, {0, 10, -5}}}};
    return m;
}

std::vector<NamedFile> SoundFiles()
{
    return {{"rich", RichModel().Build()},
            {"framed", FramedModel().Build()},
            {"interleaved", InterleavedModel().Build()},
            {"sample", SampleModel().Build()},
            {"header-only", Chain({{"Header", HeaderBody()}})},
            {"rich12", RichPiecesModel().Build()},
            {"sample12", pieces::PiecesSampleModel().Build()}};
}

namespace
{

// Walks a node record as the layout gives it, noting the place of its two counts.
std::size_t PlaceNode(const Node& node, std::size_t at, std::vector<CountField>& out)
{
    // Two vectors of 12 bytes, the name with its two-byte length, a two-byte and a one-byte field.
    at += 24 + 2 + node.name.size() + 2 + 1;
    out.push_back({"words of node \"" + node.name + "\"", at, 2, node.words.size()});
    at += 4 + 2 * node.words.size();
    // 37 is the smallest child record: 24 + 2 + 2 + 1 and two four-byte counts, with no name,
    // words or children.
    out.push_back({"children of node \"" + node.name + "\"", at, 37, node.children.size()});
    at += 4;
    // Each child starts where the whole subtree of the one before it ended.
    for (const Node& child : node.children)
        at = PlaceNode(child, at, out);
    return at;
}

} // namespace

std::vector<SectionPlace> SectionPlaces(const Model& model)
{
    std::vector<SectionPlace> places;
    std::size_t at = 0;
    for (const Section& s : model.Sections())
    {
        const std::size_t next = at + 2 + s.name.size();
        // A section is its name with a two-byte length, a four-byte link to the next section, then
        // the body. For "Nodes" the link lies 7 bytes in and the body 11.
        places.push_back({s.name, at, next, next + 4});
        at = next + 4 + s.body.size() + s.gapAfter;
    }
    return places;
}

std::vector<CountField> CountFields(const Model& model)
{
    std::vector<CountField> fields;
    for (const SectionPlace& place : SectionPlaces(model))
    {
        std::size_t at = place.body;
        if (place.name == "Geometry")
        {
            at += 24;
            fields.push_back({"word table", at, 0, 0});
            at += 4 + 2 * 1;
            fields.push_back({"triangles", at, 33, model.triangles.size()});
            at += 4 + 33 * model.triangles.size();
            fields.push_back({"vertices", at, 20, model.vertices.size()});
        }
        else if (place.name == "Nodes")
        {
            PlaceNode(model.root, at, fields);
        }
        else if (place.name == "Animation")
        {
            // 34 is an animation's size up to its keyframe count with an empty name: 2 + 4 + 24 +
            // 4.
            fields.push_back({"animations", at, 34, model.animations.size()});
            at += 4;
            for (const Animation& a : model.animations)
            {
                at += 2 + a.name.size() + 4 + 24;
                fields.push_back(
                    {"keyframes of animation \"" + a.name + "\"", at, 30, a.keyFrames.size()});
                at += 4;
                for (const KeyFrame& k : a.keyFrames)
                    at += 30 + k.text.size();
                // Tracks hold no count of their own, but their bytes must be stepped over to reach
                // the next animation.
                for (const Track& t : a.tracks)
                    at += 28 * t.transforms.size() + t.frames.size() + 24;
            }
        }
    }
    return fields;
}

// Works on its own copy of the bytes and writes the lowest byte first, so 300 becomes 2C 01 00 00.
// A place beyond the end throws.
Bytes WithU32(Bytes bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

// Writes a chain in which each node has one child and the last has none. The loop uses no
// recursion, so the depth costs no stack here.
Bytes DeepTreeFile(std::size_t levels)
{
    CWriter w;
    // 16 is where "Nodes" starts: 8 bytes of name, 4 of link and two empty texts of 2 bytes each.
    // The -1 below marks the last section.
    w.Text("Header").S32(16).Text("").Text("");
    w.Text("Nodes").S32(-1);
    for (std::size_t level = 0; level < levels; ++level)
        w.Vec({}).Vec({}).Text("").U16(0).U8(0).U32(0).U32(level + 1 < levels ? 1 : 0);
    return w.bytes();
}

} // namespace hostile
