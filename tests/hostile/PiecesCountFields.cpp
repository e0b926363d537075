// The places of the count fields of a version-12 file, worked out from the layout.
#include "tests/hostile/HostileFixtures.h"

using namespace fixture;
using namespace fixture::pieces;

namespace hostile
{
namespace
{

// Bytes of one transform. Animation keys and child models hold one per node, so with three nodes
// the smallest key takes 6 + 3 * 28 = 90 bytes.
constexpr std::uint64_t kTransform = 28;

// A cursor that walks the file in layout order and notes where the counts sit. Fields between
// counts must be skipped by their exact size, since one missed byte shifts the later offsets of
// that section.
class Places
{
public:
    explicit Places(std::vector<CountField>& out) : m_out(out) {}

    // A count at `at`, then moves past it.
    void Count(const std::string& name, std::uint64_t recordBytes, std::size_t value,
               bool informational = false)
    {
        m_out.push_back({name, at, recordBytes, value, informational});
        at += 4;
    }
    // A text is a two-byte length and its characters: "abc" takes 5 bytes, an empty text 2.
    void Text(const std::string& text) { at += 2 + text.size(); }

    std::size_t at = 0;

private:
    // A reference, so the vector must outlive this object.
    std::vector<CountField>& m_out;
};

// Walks the tree depth first, a parent before its children, as the nodes lie in the file. The
// smallest node is 73 bytes: 2 for an empty name, 67 fixed and 4 for the child count.
void PlaceNode(const pieces::Node& node, Places& p)
{
    p.Text(node.name);
    p.at += 2 + 1 + 64;
    p.Count("children of node \"" + node.name + "\"", 73, node.children.size());
    for (const pieces::Node& child : node.children)
        PlaceNode(child, p);
}

void PlaceHeader(const pieces::Model& m, Places& p)
{
    p.at += 4; // the version
    const std::uint64_t nodes = pieces::CountNodes(m.root);
    // These totals are recorded with value 0, whatever the file holds, because the table test
    // skips its value comparison for informational fields. The calls below must keep the order of
    // the Header, where they are mixed with real counts.
    const char* informational[] = {"keyframes total", "triangles total", "vertices total",
                                   "weights total",   "strings",         "string lengths"};
    p.Count(informational[0], 0, 0, true);
    // 26 is the smallest animation: 12 fixed bytes, an empty name of 2, 8 more and a key count of
    // 4.
    p.Count("animations in the Header", 26, m.animations.size());
    p.Count("nodes in the Header", 73, nodes);
    p.Count("pieces in the Header", 18, m.pieces.size());
    p.Count("child models in the Header", 4, m.childModels.size());
    for (int i = 1; i <= 3; ++i)
        p.Count(informational[i], 0, 0, true);
    p.Count("levels of detail in the Header", 8, m.LodCount());
    p.Count("sockets in the Header", 34, m.sockets.size());
    p.Count("weight sets in the Header", 6, m.weightSets.size());
    p.Count(informational[4], 0, 0, true);
    p.Count(informational[5], 0, 0, true);
    p.Text(m.command);
    p.at += 4;
    p.Count("level-of-detail distances", 4, m.lodDistances.size());
}

void PlacePieces(const pieces::Model& m, Places& p)
{
    p.Count("weights total of Pieces", 0, 0, true);
    p.Count("pieces", 18, m.pieces.size());
    for (const pieces::Piece& piece : m.pieces)
    {
        // From version 10 on a piece has four more bytes here; with an empty name that makes the
        // 18 bytes used as its record size.
        p.at += m.version >= 10 ? 16 : 12;
        p.Text(piece.name);
        for (std::size_t l = 0; l < piece.lods.size(); ++l)
        {
            const std::string level = " of \"" + piece.name + "\" level " + std::to_string(l);
            const pieces::Lod& lod = piece.lods[l];
            p.Count("triangles" + level, 30, lod.triangles.size());
            p.at += 30 * lod.triangles.size();
            p.Count("vertices" + level, 48, lod.vertices.size());
            // Vertices vary in size and are stepped over singly: one weight makes 48 bytes, the
            // record size above, and two make 68.
            for (const pieces::Vertex& v : lod.vertices)
                p.at += 28 + 20 * v.weights.size();
        }
    }
}

} // namespace

std::vector<CountField> CountFields(const pieces::Model& model)
{
    std::vector<CountField> fields;
    Places p(fields);
    const std::uint64_t nodes = pieces::CountNodes(model.root);
    std::size_t section = 0;
    for (const Section& s : model.Sections())
    {
        // A section header takes 6 bytes besides its name, so "Header" at offset 0 has its body at
        // 12. Setting the cursor anew here lets a branch stop after the last count it needs, as
        // the one for sockets does.
        p.at = section + 6 + s.name.size();
        // The next start comes from the built body's size and the gap after it, not from how far
        // the branch below walks.
        section = p.at + s.body.size() + s.gapAfter;
        if (s.name == "Header")
            PlaceHeader(model, p);
        else if (s.name == "Pieces")
            PlacePieces(model, p);
        else if (s.name == "Nodes")
        {
            PlaceNode(model.root, p);
            // The weight sets follow the node tree directly in the same section, so this relies on
            // PlaceNode having passed the whole tree.
            p.Count("weight sets", 6, model.weightSets.size());
            for (const WeightSet& set : model.weightSets)
            {
                p.Text(set.name);
                p.Count("values of weight set \"" + set.name + "\"", 4, set.values.size());
                p.at += 4 * set.values.size();
            }
        }
        else if (s.name == "ChildModels")
            p.Count("child models", 4 + nodes * kTransform, model.childModels.size());
        else if (s.name == "Animation")
        {
            p.Count("animations", 26, model.animations.size());
            for (const pieces::Animation& a : model.animations)
            {
                p.at += 12;
                p.Text(a.name);
                p.at += 8;
                p.Count("keys of \"" + a.name + "\"", 6 + nodes * kTransform, a.keys.size());
                // Commands differ in length, so keys are passed one by one; their transforms have
                // a fixed size and are skipped together, 168 bytes for 2 keys of 3 nodes.
                for (const Key& k : a.keys)
                    p.at += 4 + 2 + k.command.size();
                p.at += kTransform * nodes * a.keys.size();
            }
        }
        else if (s.name == "Sockets")
            p.Count("sockets", 34, model.sockets.size());
        else if (s.name == "AnimBindings")
        {
            // Blocks follow one another, each with its own count; a binding with an empty name
            // takes 2 + 24 = 26 bytes.
            for (std::size_t b = 0; b < model.bindingBlocks.size(); ++b)
            {
                p.Count("bindings of block " + std::to_string(b), 26,
                        model.bindingBlocks[b].size());
                for (const Binding& binding : model.bindingBlocks[b])
                    p.at += 2 + binding.animation.size() + 24;
            }
        }
    }
    return fields;
}

} // namespace hostile
