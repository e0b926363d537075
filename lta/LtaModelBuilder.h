// Builds a model of the later engine versions from the node tree of an (lt-model-0 ...) text,
// with what compiling adds: every count, the weight offsets, the pieces' fixed fields, the model
// itself as child model 0. A tree that does not make a model raises CLtaFileError; node kinds it
// does not know are skipped with a warning.
#ifndef VORNICK_LTA_LTAMODELBUILDER_H
#define VORNICK_LTA_LTAMODELBUILDER_H

#include "abc/AbcPiecesModel.h"
#include "lta/LtaAnimsetParser.h"
#include "lta/LtaTree.h"
#include "warning/Warning.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CLtaModelBuilder
{
public:
    CLtaModelBuilder(const LtaTree& tree, Warnings& warnings) : m_tree(tree), m_warnings(warnings)
    {
    }

    // Fills `model`, which must be as constructed, from the node at `root`.
    void Build(std::uint32_t root, CAbcPiecesModel& model);

    // Build in steps, for a text whose last animsets were read apart from the tree: Begin reads
    // all that the tree holds, AddAnimset appends one animation read straight from the text (in
    // the text's order), Finish adds what compiling adds. AddAnimset is false when the animset
    // does not make an animation of this model (a track of a node it does not hold, a node
    // without its one track): the text is then to be read through the tree for the refusal.
    void Begin(std::uint32_t root, CAbcPiecesModel& model);
    bool AddAnimset(LtaParsedAnimset& parsed);
    void Finish() { Compile(); }

    static constexpr std::uint32_t kNone = ~std::uint32_t{0};

    // The parts of a node: its atoms in order, and its child nodes of the kinds asked for, each
    // at most once (kNone when absent). Child nodes of other kinds are skipped with a warning.
    struct Parts
    {
        std::vector<std::uint32_t> atoms;
        std::vector<std::uint32_t> nodes; // one per kind asked for
        std::uint32_t operator[](std::size_t kind) const { return nodes[kind]; }
    };
    Parts PartsOf(std::uint32_t node, std::initializer_list<const char*> kinds);
    // A node's first member when it is an atom, as the name of (shape "body" ...); else kNone.
    std::uint32_t FirstAtom(std::uint32_t node) const;
    // Whether `item`, an element of `container`, is a node of `kind`. A node of another kind is
    // skipped with a warning; anything else is refused.
    bool IsElement(std::uint32_t item, const char* kind, std::uint32_t container);

    // The items of a node that wraps them in one plain list, or else the node's own members.
    std::vector<std::uint32_t> Elements(std::uint32_t node);
    // The one member of a value node such as (name "Idle") or (dims (1 2 3)).
    std::uint32_t Value(std::uint32_t node);
    std::uint32_t Count(std::uint32_t group) const;

    float Float(std::uint32_t item, std::uint32_t node);
    std::int64_t Integer(std::uint32_t item, std::uint32_t node, std::int64_t least,
                         std::int64_t most);
    std::string String(std::uint32_t item, std::uint32_t node);
    AbcString AbcText(std::uint32_t item, std::uint32_t node);
    // A list of exactly `count` numbers.
    void Floats(std::uint32_t item, std::uint32_t node, float* out, std::uint32_t count);
    std::uint32_t List(std::uint32_t item, std::uint32_t node);

    [[noreturn]] void Fail(LtaErrorKind kind, std::uint32_t item, std::uint32_t node,
                           const std::string& problem) const;
    std::string Quoted(std::string_view bytes) const;

private:
    struct Shape
    {
        std::uint32_t node = kNone;
        std::uint32_t deformer = kNone; // its skel-deformer
        bool taken = false;
    };

    void ReadModelParts(std::uint32_t root);
    void ReadHierarchy(std::uint32_t hierarchy);
    void ReadCommands(std::uint32_t onLoad);
    void ReadAnimBindings(std::uint32_t command);
    void ReadNodeFlags(std::uint32_t command);
    void ReadLodGroups(std::uint32_t command);
    void ReadSockets(std::uint32_t command);
    void ReadDeformer(std::uint32_t command);
    void ReadWeightSets(std::uint32_t command);
    void BuildPieces();
    void ReadShape(Shape& shape, AbcPiecesPiece& piece, AbcPiecesLod& lod);
    void ReadMesh(std::uint32_t mesh, AbcPiecesLod& lod);
    void ReadWeights(std::uint32_t deformer, AbcPiecesLod& lod, std::uint32_t mesh);
    void ReadAnimset(std::uint32_t animset, AbcPiecesAnimation& animation);
    // The dims and interpolation time of the binding named as the animation.
    void Bind(AbcPiecesAnimation& animation);
    // Finds the anim's node and checks its key count; trackOf[node] becomes its posquat node.
    void ReadTrack(std::uint32_t anims, std::uint32_t anim, std::uint32_t keys,
                   std::vector<std::uint32_t>& trackOf);
    std::uint32_t NodeNamed(std::uint32_t item, std::uint32_t node);
    void Compile();

    const LtaTree& m_tree;
    Warnings& m_warnings;
    CAbcPiecesModel* m_model = nullptr;

    std::uint32_t m_onLoad = kNone;
    std::uint32_t m_hierarchy = kNone;
    std::vector<std::uint32_t> m_shapeOrder;
    std::unordered_map<std::string, Shape> m_shapes;
    std::vector<std::uint32_t> m_animsets;
    std::unordered_map<std::string, std::uint32_t> m_nodeIndex;
    std::vector<std::uint32_t> m_nodeLines;
    // The lod groups: each group's name item and its shape names.
    struct Group
    {
        std::uint32_t node = kNone;
        AbcString name;
        std::vector<std::uint32_t> shapes; // string items
    };
    std::vector<Group> m_groups;
    bool m_haveGroups = false;
    // The anim-bindings, with their interpolation times.
    std::vector<std::uint32_t> m_interpolation;
    // The first binding of each name, once the bindings are all read.
    std::unordered_map<std::string_view, std::size_t> m_bindingOf;
};

#endif
