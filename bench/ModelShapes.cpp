/*
 * Builds the benchmark models in memory from a few counts, drawing their varied values from one
 * seeded sequence. MakeModel checks the shape and builds the node tree, then fills vertices,
 * triangles and animations in that order with the same generator, so adding, dropping or moving a
 * draw changes the values after it. Vertices and triangles rely on the same even split of the
 * vertices among the nodes.
 */
#include "bench/ModelShapes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace bench
{
namespace
{

// A fixed sequence of numbers, so that every run benchmarks the same bytes.
class Numbers
{
public:
    explicit Numbers(std::uint64_t seed) : m_state(seed) {}
    std::uint32_t Next()
    {
        // Unsigned overflow wraps modulo 2^64, which this kind of generator relies on. Its low
        // bits repeat after short periods, so the result is taken from the top 31.
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(m_state >> 33);
    }
    // Uniform in [low, high).
    float In(float low, float high)
    {
        return low + (high - low) * static_cast<float>(Next() % 65536) / 65536.0f;
    }
    std::int8_t Byte() { return static_cast<std::int8_t>(Next() & 0xFF); }

private:
    std::uint64_t m_state;
};

// Node k's parent is (k - 1) / fanout: a full tree filled level by level.
fixture::Node MakeSubtree(std::uint32_t k, std::uint32_t nodes, std::uint32_t fanout,
                          std::uint16_t& preorder)
{
    fixture::Node node;
    // The index is taken before the children are built, so it counts in preorder while k counts
    // level by level. With 20 nodes and a fanout of 4, k = 2 gets index 6, after k = 1 and its
    // four children.
    node.index = preorder++;
    node.name = "node" + std::to_string(node.index);
    node.vector1 = {0.5f, 0.5f, 0.5f};
    for (std::uint32_t child = k * fanout + 1; child <= k * fanout + fanout && child < nodes;
         ++child)
        node.children.push_back(MakeSubtree(child, nodes, fanout, preorder));
    return node;
}

fixture::Quat TurnedRotation(Numbers& numbers)
{
    // The braces make the four draws run left to right, which keeps the sequence fixed. The last
    // is at least 0.1, so the length is never zero in the division below.
    fixture::Quat q{numbers.In(-1, 1), numbers.In(-1, 1), numbers.In(-1, 1), numbers.In(0.1f, 1)};
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

fixture::Animation MakeAnimation(const ModelShape& shape, std::uint32_t number, Numbers& numbers)
{
    fixture::Animation animation;
    animation.name = "anim" + std::to_string(number);
    for (std::uint32_t k = 0; k < shape.keyFrames; ++k)
        animation.keyFrames.push_back({k * 33, k % 10 == 0 ? "step" : ""});
    animation.tracks.resize(shape.nodes);
    for (fixture::Track& track : animation.tracks)
    {
        track.transforms.resize(shape.keyFrames);
        for (fixture::Transform& transform : track.transforms)
        {
            transform.position = {numbers.In(-2, 2), numbers.In(-2, 2), numbers.In(-2, 2)};
            transform.rotation = TurnedRotation(numbers);
        }
        track.scale = {numbers.In(0.9f, 1.1f), numbers.In(0.9f, 1.1f), numbers.In(0.9f, 1.1f)};
        track.offset = {numbers.In(-0.1f, 0.1f), 0, numbers.In(-0.1f, 0.1f)};
    }
    return animation;
}

} // namespace

ModelShape TypicalShape()
{
    return {"typical", 1000, 600, 20, 20, 30};
}

ModelShape LargestShape()
{
    // 32 animations of 128 keyframes over 255 nodes make 1,044,480 transforms, far more than there
    // are vertices or triangles.
    return {"largest", 16384, 8192, 255, 32, 128};
}

ModelShape DoubledKeyFramesShape()
{
    ModelShape shape = LargestShape();
    shape.name = "largest-2x-keys";
    shape.keyFrames *= 2;
    return shape;
}

fixture::Model MakeModel(const ModelShape& shape)
{
    // At least one vertex per node keeps perNode above zero, as it is a divisor below, and the
    // limit of 255 lets each node index fit the vertex's 8-bit field.
    if (shape.nodes == 0 || shape.nodes > 255 || shape.vertices < shape.nodes)
        throw std::invalid_argument("a benchmark model needs 1 to 255 nodes, each with vertices");
    // The keyframe count is part of the seed, so the doubled shape differs from the largest in its
    // geometry values too, not just in its tracks.
    Numbers numbers(shape.triangles * 31 + shape.keyFrames);
    fixture::Model model;
    std::uint16_t preorder = 0;
    // The wider fanout keeps big trees shallow: 255 nodes fill four levels (1, 6, 36, 212), and 20
    // nodes at a fanout of 4 fill three.
    const std::uint32_t fanout = shape.nodes > 100 ? 6 : 4;
    model.root = MakeSubtree(0, shape.nodes, fanout, preorder);

    // As exporters write them, each node's vertices and triangles come together: vertex v belongs
    // to node v / perNode (the last node takes the rest), and the triangles run node by node.
    const std::uint32_t perNode = shape.vertices / shape.nodes;
    // Without the cap the remainder would name a node past the end: 8192 vertices over 255 nodes
    // give 32 each, and vertex 8160 would fall to node 255.
    auto nodeOf = [&](std::uint32_t v) { return std::min(v / perNode, shape.nodes - 1); };
    model.vertices.resize(shape.vertices);
    for (std::uint32_t v = 0; v < shape.vertices; ++v)
    {
        fixture::Vertex& vertex = model.vertices[v];
        vertex.position = {numbers.In(-1, 1), numbers.In(-1, 1), numbers.In(-1, 1)};
        vertex.normal[0] = numbers.Byte();
        vertex.normal[1] = numbers.Byte();
        vertex.normal[2] = numbers.Byte();
        vertex.nodeIndex = static_cast<std::uint8_t>(nodeOf(v));
    }
    model.triangles.resize(shape.triangles);
    for (std::uint32_t t = 0; t < shape.triangles; ++t)
    {
        fixture::Triangle& triangle = model.triangles[t];
        const std::uint32_t node =
            static_cast<std::uint32_t>(std::uint64_t{t} * shape.nodes / shape.triangles);
        for (int corner = 0; corner < 3; ++corner)
        {
            // Corners come from the node's first perNode vertices, so the remainder that the last
            // node takes is in no triangle.
            triangle.corners[corner] =
                static_cast<std::uint16_t>(node * perNode + numbers.Next() % perNode);
            triangle.uv[corner][0] = numbers.In(0, 1);
            triangle.uv[corner][1] = numbers.In(0, 1);
        }
        // One triangle in sixteen reaches into the next node and so belongs to no mesh.
        if (t % 16 == 15)
            triangle.corners[2] = static_cast<std::uint16_t>(((node + 1) % shape.nodes) * perNode);
    }

    for (std::uint32_t a = 0; a < shape.animations; ++a)
        model.animations.push_back(MakeAnimation(shape, a, numbers));
    return model;
}

} // namespace bench
