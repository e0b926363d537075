// Two models of pieces compared field by field, numbers within what a text of six decimals keeps:
// 5e-7 plus one float step.
#ifndef VORNICK_TESTS_LTA_LTAMODELCOMPARE_H
#define VORNICK_TESTS_LTA_LTAMODELCOMPARE_H

#include "abc/AbcPiecesModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// Checks that a model read back from text matches the one it was written from. ExpectSameModel
// walks both models in step, from nodes and pieces through animations, sockets and weight sets to
// the header. It passes each run of floats to ExpectNear, which judges every pair with WithinText,
// while names, indices and times must match exactly. Sizes are asserted before anything is indexed
// by them, so a shorter list ends the walk instead of being read past its end.
inline bool WithinText(float a, float b)
{
    // The gap from the larger magnitude to the next float above it grows with the number. At 100
    // it is about 7.6e-6, so there the float step outweighs the 5e-7 of the text.
    const float step = std::fabs(std::nextafter(std::fmax(std::fabs(a), std::fabs(b)), INFINITY) -
                                 std::fmax(std::fabs(a), std::fabs(b)));
    // A NaN on either side makes the comparison false and so counts as a mismatch, as do two equal
    // infinities, whose difference is NaN.
    return std::fabs(a - b) <= 5e-7f + step;
}

// Callers pass the address of a struct's first float and a count that runs on into the members
// after it. This relies on those members being floats laid out without gaps, so reordering or
// widening them breaks the callers.
inline void ExpectNear(const float* a, const float* b, int count, const std::string& what)
{
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(WithinText(a[i], b[i])) << what << " [" << i << "]: " << a[i] << " " << b[i];
}

// What LTA holds of the model; lod links, child models and their fields and the weight offsets
// of `read` (recomputed) are not compared.
inline void ExpectSameModel(const CAbcPiecesModel& read, const CAbcPiecesModel& source)
{
    // A failed ASSERT returns from this function only; the calling test carries on with its next
    // statement.
    ASSERT_EQ(read.m_nodes.size(), source.m_nodes.size());
    for (std::size_t n = 0; n < read.m_nodes.size(); ++n)
    {
        EXPECT_EQ(read.m_nodes[n].name.text, source.m_nodes[n].name.text);
        EXPECT_EQ(read.m_nodes[n].flags, source.m_nodes[n].flags);
        EXPECT_EQ(read.m_nodes[n].parent, source.m_nodes[n].parent);
        EXPECT_EQ(read.m_nodes[n].childCount, source.m_nodes[n].childCount);
        ExpectNear(read.m_nodes[n].bind, source.m_nodes[n].bind, 16, "bind");
    }
    ASSERT_EQ(read.m_pieces.size(), source.m_pieces.size());
    for (std::size_t p = 0; p < read.m_pieces.size(); ++p)
    {
        const AbcPiecesPiece& a = read.m_pieces[p];
        const AbcPiecesPiece& b = source.m_pieces[p];
        EXPECT_EQ(a.name.text, b.name.text);
        EXPECT_EQ(a.textureIndex, b.textureIndex);
        ASSERT_EQ(a.lods.size(), b.lods.size());
        for (std::size_t l = 0; l < a.lods.size(); ++l)
        {
            ASSERT_EQ(a.lods[l].vertices.size(), b.lods[l].vertices.size());
            ASSERT_EQ(a.lods[l].triangles.size(), b.lods[l].triangles.size());
            for (std::size_t v = 0; v < a.lods[l].vertices.size(); ++v)
            {
                const AbcPiecesVertex& x = a.lods[l].vertices[v];
                const AbcPiecesVertex& y = b.lods[l].vertices[v];
                ExpectNear(&x.position.x, &y.position.x, 3, "position");
                ExpectNear(&x.normal.x, &y.normal.x, 3, "normal");
                // Influences are compared by position in the list, so the same nodes and biases in
                // another order are a mismatch. The equal count keeps the loop within both
                // vertices.
                ASSERT_EQ(x.weightCount, y.weightCount);
                for (int w = 0; w < x.weightCount; ++w)
                {
                    EXPECT_EQ(x.weights[w].node, y.weights[w].node);
                    ExpectNear(&x.weights[w].bias, &y.weights[w].bias, 1, "bias");
                }
            }
            for (std::size_t t = 0; t < a.lods[l].triangles.size(); ++t)
                for (int c = 0; c < 3; ++c)
                {
                    // Corners are matched one to one: (0 1 2) against (1 2 0) fails, though both
                    // wind the same way.
                    EXPECT_EQ(a.lods[l].triangles[t].vertexIndex[c],
                              b.lods[l].triangles[t].vertexIndex[c]);
                    ExpectNear(&a.lods[l].triangles[t].uv[c].u, &b.lods[l].triangles[t].uv[c].u, 2,
                               "uv");
                }
        }
    }
    ASSERT_EQ(read.m_animations.size(), source.m_animations.size());
    for (std::size_t i = 0; i < read.m_animations.size(); ++i)
    {
        const AbcPiecesAnimation& a = read.m_animations[i];
        const AbcPiecesAnimation& b = source.m_animations[i];
        EXPECT_EQ(a.name.text, b.name.text);
        EXPECT_EQ(a.interpolationMs, b.interpolationMs);
        ExpectNear(&a.dims.x, &b.dims.x, 3, "dims");
        ASSERT_EQ(a.keys.size(), b.keys.size());
        for (std::size_t k = 0; k < a.keys.size(); ++k)
        {
            EXPECT_EQ(a.keys[k].timeMs, b.keys[k].timeMs);
            EXPECT_EQ(a.keys[k].command.text, b.keys[k].command.text);
        }
        ASSERT_EQ(a.transforms.size(), b.transforms.size());
        // Seven floats from position.x on take in the three of the position and the four of the
        // rotation, so the rotation must directly follow the position.
        for (std::size_t t = 0; t < a.transforms.size(); ++t)
            ExpectNear(&a.transforms[t].position.x, &b.transforms[t].position.x, 7, "key");
    }
    ASSERT_EQ(read.m_sockets.size(), source.m_sockets.size());
    for (std::size_t s = 0; s < read.m_sockets.size(); ++s)
    {
        EXPECT_EQ(read.m_sockets[s].name.text, source.m_sockets[s].name.text);
        EXPECT_EQ(read.m_sockets[s].node, source.m_sockets[s].node);
        ExpectNear(&read.m_sockets[s].position.x, &source.m_sockets[s].position.x, 3, "socket");
        // Position and rotation share the label "socket"; only a rotation can report index 3.
        ExpectNear(&read.m_sockets[s].rotation.x, &source.m_sockets[s].rotation.x, 4, "socket");
    }
    ASSERT_EQ(read.m_weightSets.size(), source.m_weightSets.size());
    for (std::size_t s = 0; s < read.m_weightSets.size(); ++s)
    {
        EXPECT_EQ(read.m_weightSets[s].name.text, source.m_weightSets[s].name.text);
        ASSERT_EQ(read.m_weightSets[s].values.size(), source.m_weightSets[s].values.size());
        // An empty set passes a count of 0, so its data pointer is not read.
        ExpectNear(read.m_weightSets[s].values.data(), source.m_weightSets[s].values.data(),
                   static_cast<int>(read.m_weightSets[s].values.size()), "weight set");
    }
    // Block 0 is indexed on the next line, so the read model must hold at least one.
    ASSERT_FALSE(read.m_animBindings.empty());
    ASSERT_EQ(read.m_animBindings[0].size(), source.m_animBindings[0].size());
    EXPECT_EQ(read.m_header.command.text, source.m_header.command.text);
    EXPECT_TRUE(WithinText(read.m_header.radius, source.m_header.radius));
    EXPECT_EQ(read.m_header.lodDistances.size(), source.m_header.lodDistances.size());
    EXPECT_EQ(read.m_header.keyFrameCount, source.m_header.keyFrameCount);
    EXPECT_EQ(read.m_header.vertexCount, source.m_header.vertexCount);
    EXPECT_EQ(read.m_header.weightCount, source.m_header.weightCount);
}

#endif
