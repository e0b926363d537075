/*
 * Builds a model of four pieces with two levels of detail each, over a fixed tree of 25 nodes; the
 * shape sets just the number of animations and their keys. Values come from formulas on the
 * indices, with no random draws, so the same shape gives the same model. MakePiecesModel builds
 * the tree first, then the pieces through MakeLod, and last the animations with a track per node
 * and a binding for each.
 */
#include "bench/PiecesModelShape.h"

#include <cmath>

namespace bench
{
namespace
{

using namespace fixture;
using namespace fixture::pieces;

constexpr std::uint32_t kNodes = 25;
constexpr std::uint32_t kPieces = 4;
// Level 0 of the four pieces together holds the import's limits exactly.
constexpr std::uint32_t kTrianglesPerPiece = 16384 / kPieces;
constexpr std::uint32_t kVerticesPerPiece = 8192 / kPieces;

// A chain of spines with a limb on each: node n's parent is n - 1 for odd n, n - 2 for even n.
pieces::Node Tree(std::uint32_t index)
{
    pieces::Node node{"node" + std::to_string(index),
                      static_cast<std::uint16_t>(index),
                      static_cast<std::uint8_t>(index == 0 ? 1 : 0),
                      Translation({0, static_cast<float>(index), 0}),
                      {}};
    // The even child is a leaf and is added before the next spine, so indices run in preorder.
    // Node 23 gets 24 as its limb and, as 25 is out of range, ends the chain.
    if (index % 2 == 1 && index + 1 < kNodes)
        node.children.push_back(Tree(index + 1));
    if (index % 2 == 1 && index + 2 < kNodes)
        node.children.push_back(Tree(index + 2));
    if (index == 0)
        node.children.push_back(Tree(1));
    return node;
}

Lod MakeLod(std::uint32_t triangles, std::uint32_t vertices, std::uint32_t seed)
{
    Lod lod;
    lod.vertices.reserve(vertices);
    for (std::uint32_t v = 0; v < vertices; ++v)
    {
        const float a = 0.01f * static_cast<float>(v + seed);
        // The points wind around the y axis at radius 10, with heights from 0 to 24; the seed
        // turns the start a little for each piece.
        const V3 p{std::cos(a) * 10, static_cast<float>(v % kNodes), std::sin(a) * 10};
        const std::uint32_t node = v % kNodes;
        // Two weights, 0.7 on a node of the tree and 0.3 on node 0, add up to 1, and each carries
        // a position already multiplied by its weight.
        lod.vertices.push_back({{{node, {p.x * 0.7f, 0, p.z * 0.7f}, 0.7f},
                                 {0, {p.x * 0.3f, p.y * 0.3f, p.z * 0.3f}, 0.3f}},
                                static_cast<std::uint16_t>(v / 2),
                                p,
                                {std::cos(a), 0, std::sin(a)}});
    }
    lod.triangles.reserve(triangles);
    for (std::uint32_t t = 0; t < triangles; ++t)
    {
        pieces::Triangle triangle;
        for (std::uint16_t c = 0; c < 3; ++c)
        {
            // Triangles come in pairs on the same three vertices, and the modulo closes the ring:
            // with 2048 vertices, triangle 4095 uses 2047, 0 and 1.
            const auto index = static_cast<std::uint16_t>((t / 2 + c) % vertices);
            triangle.corners[c] = {0.001f * static_cast<float>(t % 1000), 0.5f, index};
        }
        lod.triangles.push_back(triangle);
    }
    return lod;
}

} // namespace

PiecesShape LargestPiecesShape()
{
    // 1000 animations of 40 keys over 25 nodes make a million track entries; the doubled shape has
    // two million.
    return {"largest-v12", 1000, 40};
}

PiecesShape DoubledAnimationsShape()
{
    return {"largest-v12-doubled-animations", 2000, 40};
}

pieces::Model MakePiecesModel(const PiecesShape& shape)
{
    pieces::Model m;
    m.command = "ShadowEnable";
    m.lodDistances = {300};
    m.root = Tree(0);
    for (std::uint32_t p = 0; p < kPieces; ++p)
    {
        Piece piece;
        piece.name = "piece" + std::to_string(p);
        piece.textureIndex = static_cast<std::uint16_t>(p % 2);
        piece.lods = {MakeLod(kTrianglesPerPiece, kVerticesPerPiece, p),
                      MakeLod(kTrianglesPerPiece / 2, kVerticesPerPiece / 2, p)};
        m.pieces.push_back(std::move(piece));
    }
    // Needs the finished tree, as the entry is made from the root.
    m.childModels = {SelfEntry(m.root)};
    m.bindingBlocks.resize(1);
    for (std::uint32_t a = 0; a < shape.animations; ++a)
    {
        pieces::Animation animation;
        animation.name = "anim" + std::to_string(a);
        for (std::uint32_t k = 0; k < shape.keys; ++k)
            animation.keys.push_back({k * 33, k % 10 == 0 ? "FOOTSTEP_KEY 1" : ""});
        animation.tracks.resize(kNodes);
        for (std::uint32_t n = 0; n < kNodes; ++n)
            for (std::uint32_t k = 0; k < shape.keys; ++k)
            {
                // Halving the angle in both sine and cosine gives a unit quaternion that turns
                // about the x axis.
                const float angle = 0.01f * static_cast<float>(k + n + a);
                animation.tracks[n].push_back({{0, 1, 0.1f * static_cast<float>(k)},
                                               {std::sin(angle / 2), 0, 0, std::cos(angle / 2)}});
            }
        // The name is copied here before the next line moves the animation away.
        m.bindingBlocks[0].push_back({animation.name, {24, 53, 24}, {}});
        m.animations.push_back(std::move(animation));
    }
    m.sockets = {{3, "RightHand", {}, {0, -2, 0}}};
    return m;
}

} // namespace bench
