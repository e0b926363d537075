// Where the rest-pose bake puts vertices, and which way the host's normals then face.
#include "convert/MeshBuilder.h"
#include "modellib/HostModel.h"
#include "modellib/msHost.h"
#include "tests/support/LoadHelpers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

using namespace fixture;

namespace
{

// Sine and cosine of 45 degrees: as one axis and the w of a quaternion stored x, y, z, w they make
// a 90 degree turn.
const float kHalf = static_cast<float>(std::sqrt(0.5));

struct Placed
{
    V3 position;
    // Matched against a node's index field, not its place in the tree.
    std::uint8_t node;
    std::int8_t normal[3] = {0, 0, 0};
};

struct Baked
{
    std::vector<V3> positions;
    std::vector<V3> hostNormals; // of each vertex's own triangle, in the host's mesh order
};

// One root with the given children (indices 1, 2, ...), one animation of two keyframes whose
// tracks the case edits, and a vertex per entry of `vertices`.
struct Scene
{
    Node root{"root", 0, {}, {}, {}, {}, 0};
    std::vector<Animation> animations;
    std::vector<Placed> vertices;

    Scene(int children = 0, std::size_t keyFrames = 2)
    {
        // Steps down one level per turn, so the children form a chain: Scene(2) is the root, n1
        // below it and n2 below n1. The pointer stays valid because no list grows again once the
        // loop has stepped into its last element.
        Node* parent = &root;
        for (int i = 1; i <= children; ++i)
        {
            parent->children.push_back(
                {"n" + std::to_string(i), static_cast<std::uint16_t>(i), {}, {}, {}, {}, 0});
            parent = &parent->children.back();
        }
        // Made from the finished tree, so that a scene with a child also has a track 1.
        animations.push_back(StillAnimation(root, keyFrames));
    }
    // Counts nodes down the chain from the root at 0, whatever their index fields say: a child
    // renumbered to 200 still has track 1.
    Track& track(std::size_t node, std::size_t animation = 0)
    {
        return animations[animation].tracks[node];
    }

    // Builds the scene into a model file's bytes, loads them and copies out the vertices as
    // loading left them, then runs the mesh builder on the loaded tree and collects the normals
    // the host received. The scene itself is unchanged, so it can be baked again or copied and
    // altered.
    Baked Bake() const
    {
        Model m;
        m.root = root;
        m.animations = animations;
        for (const Placed& p : vertices)
        {
            const auto i = static_cast<std::uint16_t>(m.vertices.size());
            m.vertices.push_back({p.position, {p.normal[0], p.normal[1], p.normal[2]}, p.node});
            Triangle own;
            // With one vertex at all three corners, a triangle's host normal belongs to that
            // vertex alone and corner 0 is enough to read it.
            own.corners[0] = own.corners[1] = own.corners[2] = i;
            m.triangles.push_back(own);
        }
        CAbcModel model;
        LoadBytes(model, m.Build(), "bake.abc");
        Baked out;
        for (const AbcVertex& v : model.m_vertices)
            out.positions.push_back({v.position.x, v.position.y, v.position.z});
        HostModelPtr host = MakeHostModel();
        CMeshBuilder builder;
        builder.m_hostModel = host.get();
        builder.m_abcModel = &model;
        builder.BuildNode(&model.m_rootNode);
        // A vertex whose index belongs to two nodes is in the mesh of each, so hostNormals can be
        // longer than positions.
        for (const HostMesh& mesh : msHost_View(host.get()).meshes)
            for (const HostTriangle& triangle : mesh.triangles)
            {
                const std::array<float, 3>& n = mesh.normals[triangle.normalIndices[0]];
                out.hostNormals.push_back({n[0], n[1], n[2]});
            }
        return out;
    }
};

struct BakeCase
{
    // Becomes part of the GoogleTest name, so it must be unique and made of letters and digits.
    const char* name;
    std::function<Scene()> scene;
    std::vector<V3> expected;
    std::vector<V3> hostNormals = {}; // checked where given
};

// A normal byte of 127 comes back as 127 / 128 = 0.9921875, too far from 1 for the 1e-6 tolerance.
const float kStoredUnit = 127.0f / 128;

const BakeCase kCases[] = {
    {"Translation",
     []
     {
         Scene s;
         s.track(0).transforms[0].position = {1, 2, 3};
         s.vertices = {{{0, 0, 0}, 0}, {{1, 1, 1}, 0}};
         return s;
     },
     {{1, 2, 3}, {2, 3, 4}}},
    {"QuarterTurnTakesXToMinusY",
     []
     {
         // Both keyframes hold the same rotation, so blending them cannot change the turn. It is
         // applied as the quaternion's conjugate, which sends x to -y instead of +y.
         Scene s;
         s.track(0).transforms[0].rotation = {0, 0, kHalf, kHalf};
         s.track(0).transforms[1].rotation = {0, 0, kHalf, kHalf};
         s.vertices = {{{1, 0, 0}, 0}};
         return s;
     },
     {{0, -1, 0}}},
    {"QuarterTurnAboutXTakesYToMinusZ",
     []
     {
         Scene s;
         s.track(0).transforms[0].rotation = {kHalf, 0, 0, kHalf};
         s.track(0).transforms[1].rotation = {kHalf, 0, 0, kHalf};
         s.vertices = {{{0, 1, 2}, 0}};
         return s;
     },
     {{0, 2, -1}}},
    {"QuarterTurnAboutYTakesZToMinusX",
     []
     {
         Scene s;
         s.track(0).transforms[0].rotation = {0, kHalf, 0, kHalf};
         s.track(0).transforms[1].rotation = {0, kHalf, 0, kHalf};
         s.vertices = {{{1, 0, 2}, 0}};
         return s;
     },
     {{-2, 0, 1}}},
    {"RotationLengthDoesNotMatter",
     []
     {
         // If the length of 2 reached the matrix, the vertex would be stretched as well as moved
         // by 1 in x.
         Scene s;
         s.track(0).transforms[0] = {{1, 0, 0}, {0, 0, 0, 2}};
         s.vertices = {{{1, 2, 3}, 0}};
         return s;
     },
     {{2, 2, 3}}},
    {"ZeroRotationIsNoRotation",
     []
     {
         // A zero quaternion has no length to divide by; it has to act as identity while the
         // translation still applies.
         Scene s;
         s.track(0).transforms[0] = {{1, 0, 0}, {0, 0, 0, 0}};
         s.vertices = {{{1, 2, 3}, 0}};
         return s;
     },
     {{2, 2, 3}}},
    {"ChildFollowsItsParent",
     []
     {
         Scene s(1);
         s.track(0).transforms[0].position = {1, 0, 0};
         s.track(1).transforms[0].position = {0, 1, 0};
         s.vertices = {{{0, 0, 0}, 1}};
         return s;
     },
     {{1, 1, 0}}},
    {"ChildOfATurnedParent",
     []
     {
         // The child's position lies in its parent's turned space, so (1, 0, 0) ends at (0, -1,
         // 0).
         Scene s(1);
         s.track(0).transforms[0].rotation = {0, 0, kHalf, kHalf};
         s.track(1).transforms[0].position = {1, 0, 0};
         s.vertices = {{{0, 0, 0}, 1}};
         return s;
     },
     {{0, -1, 0}}},
    {"ScaleAndOffsetApplyInModelSpace",
     []
     {
         // Scale and offset come after the node's matrix: x is (0 + 1) * 2 = 2, and the offset of
         // 5 is not scaled.
         Scene s;
         s.track(0).transforms[0].position = {1, 0, 0};
         s.track(0).scale = {2, 2, 2};
         s.track(0).offset = {0, 0, 5};
         s.vertices = {{{0, 0, 0}, 0}};
         return s;
     },
     {{2, 0, 5}}},
    {"UnmatchedNodeIndexKeepsItsPosition",
     []
     {
         Scene s;
         s.track(0).transforms[0].position = {1, 2, 3};
         s.vertices = {{{4, 5, 6}, 9}};
         return s;
     },
     {{4, 5, 6}}},
    {"NodeIndexAbove127WidensWithoutSign",
     []
     {
         // Read as a signed byte, 200 would be -56 and match no node, leaving x at 1 instead of 1
         // + 10 = 11.
         Scene s(1);
         s.root.children[0].index = 200;
         s.track(1).transforms[0].position = {10, 0, 0};
         s.vertices = {{{1, 0, 0}, 200}};
         return s;
     },
     {{11, 0, 0}}},
    {"NodeIndexAbove255MovesNothing",
     []
     {
         Scene s(1);
         s.root.children[0].index = 256; // would match nodeIndex 0 if cut to 8 bits
         s.track(1).transforms[0].position = {10, 0, 0};
         s.vertices = {{{1, 0, 0}, 0}};
         return s;
     },
     {{1, 0, 0}}},
    {"DuplicateIndexMovesTwiceInPreOrder",
     []
     {
         Scene s(1);
         s.root.children[0].index = 0;
         s.track(0).transforms[0].position = {1, 0, 0};
         s.track(1).transforms[0].position = {0, 1, 0};
         s.vertices = {{{0, 0, 0}, 0}};
         return s;
     },
     // First by the root (1, 0, 0), then by the child's model matrix (1, 1, 0) from there.
     {{2, 1, 0}}},
    {"MatricesFromTheFirstScaleFromTheLastAnimation",
     []
     {
         // Animation 0 moves (0, 1, 0) to (1, 1, 0), and animation 1 scales that to (3, 3, 0).
         // Animation 0's scale would give fives, and animation 1's position a z of 27.
         Scene s;
         s.animations.push_back(StillAnimation(s.root, 1));
         s.track(0, 0).transforms[0].position = {1, 0, 0};
         s.track(0, 0).scale = {5, 5, 5};
         s.track(0, 1).transforms[0].position = {0, 0, 9};
         s.track(0, 1).scale = {3, 3, 3};
         s.vertices = {{{0, 1, 0}, 0}};
         return s;
     },
     {{3, 3, 0}}},
    {"SingleKeyFrame",
     []
     {
         // There is no keyframe 1 to blend with. The vertex turns first, to (0, -1, 0), and then
         // moves by 1 in z.
         Scene s(0, 1);
         s.track(0).transforms[0] = {{0, 0, 1}, {0, 0, kHalf, kHalf}};
         s.vertices = {{{1, 0, 0}, 0}};
         return s;
     },
     {{0, -1, 1}}},
    {"WithoutAnimationPositionsStayAsRead",
     []
     {
         Scene s;
         s.animations.clear();
         s.vertices = {{{1, 2, 3}, 0}};
         return s;
     },
     {{1, 2, 3}}},
    {"FirstAnimationWithoutKeyFramesLeavesPositions",
     []
     {
         // Animation 0 exists but is empty, and the bake does not fall back on animation 1, which
         // would add 5 to each axis.
         Scene s(0, 0);
         s.animations.push_back(StillAnimation(s.root, 1));
         s.track(0, 1).transforms[0].position = {5, 5, 5};
         s.vertices = {{{1, 2, 3}, 0}};
         return s;
     },
     {{1, 2, 3}}},
    {"NormalTurnsWithItsNodeThenHalfAboutY",
     []
     {
         // The node takes x to +z for vertex and normal alike; the host's half turn then negates x
         // and z of the normal only.
         Scene s;
         s.track(0).transforms[0].rotation = {0, kHalf, 0, kHalf};
         s.track(0).transforms[1].rotation = {0, kHalf, 0, kHalf};
         s.vertices = {{{1, 0, 0}, 0, {127, 0, 0}}};
         return s;
     },
     {{0, 0, 1}},
     {{0, 0, -kStoredUnit}}},
    {"NormalWithoutAnimationTakesTheHalfTurnAlone",
     []
     {
         Scene s;
         s.animations.clear();
         s.vertices = {{{1, 0, 0}, 0, {127, 0, 0}}};
         return s;
     },
     {{1, 0, 0}},
     {{-kStoredUnit, 0, 0}}},
    {"NormalTurnsWithEveryNodeOfItsIndex",
     []
     {
         // Step by step the normal points along +x, +z, -z and again +z.
         Scene s(1);
         s.root.children[0].index = 0;
         s.track(0).transforms[0].rotation = {0, kHalf, 0, kHalf};
         s.track(1).transforms[0].rotation = {0, kHalf, 0, kHalf};
         s.vertices = {{{0, 0, 0}, 0, {127, 0, 0}}};
         return s;
     },
     // A quarter turn by the root, a half turn by the child's model matrix, then the host's half
     // turn; both meshes of index 0 get the vertex.
     {{0, 0, 0}},
     {{0, 0, kStoredUnit}, {0, 0, kStoredUnit}}},
    {"FrameZeroPlacesANamedVertexUnscaled",
     []
     {
         // The root's words name vertex 0, so its stored position gives way to frame value times
         // scale plus offset, (2, 2, 3), and the matrix then adds 3 to z without a second scaling.
         // Vertex 1 is not named and takes the usual path: (1, 1, 4) * 0.5 + (1, 0, 0) = (1.5,
         // 0.5, 2). Frames hold three values per word for each keyframe, so the nines belong to
         // keyframe 1.
         Scene s;
         s.root.words = {0};
         s.track(0).transforms[0].position = {0, 0, 3};
         s.track(0).scale = {0.5f, 0.5f, 0.5f};
         s.track(0).offset = {1, 0, 0};
         s.track(0).frames = {2, 4, 6, 9, 9, 9};
         s.vertices = {{{200, 10, 3}, 0}, {{1, 1, 1}, 0}};
         return s;
     },
     {{2, 2, 6}, {1.5f, 0.5f, 2}}},
    {"FirstNamingWinsAndAnIndexPastTheVerticesPlacesNothing",
     []
     {
         // Word 5 is past the two vertices but still uses up its frame entry, the fifties. The
         // root then puts vertex 0 at (2, 4, 6); its repeated word and the child's word 0 come too
         // late. The child puts vertex 1 at (1, 2, 3) * 2 + (0, 0, 0.5) = (2, 4, 6.5). Both
         // vertices carry index 1, so the child's matrix adds 1 to each y.
         Scene s(1);
         s.root.words = {5, 0, 0};
         s.root.children[0].words = {0, 1};
         s.track(1).transforms[0].position = {0, 1, 0};
         s.track(1).scale = {2, 2, 2};
         s.track(1).offset = {0, 0, 0.5f};
         s.track(0).frames = {50, 50, 50, 2, 4, 6, 7, 7, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0};
         s.track(1).frames = {8, 8, 8, 1, 2, 3, 0, 0, 0, 0, 0, 0};
         s.vertices = {{{255, 255, 255}, 1}, {{255, 255, 255}, 1}};
         return s;
     },
     // Each is decompressed by the node that names it first and moved by the node of its index.
     {{2, 5, 6}, {2, 5, 6.5f}}},
    {"WordsWithoutFramesBakeAsToday",
     []
     {
         Scene s;
         s.root.words = {0};
         s.track(0).scale = {2, 2, 2};
         s.vertices = {{{1, 0, 0}, 0}};
         return s;
     },
     {{2, 0, 0}}},
};

void ExpectNear(const std::vector<V3>& got, const std::vector<V3>& expected, const char* what)
{
    // ASSERT_EQ leaves only this helper, and so keeps the loop from reading past the shorter list.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-6) << what << ' ' << i;
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-6) << what << ' ' << i;
        EXPECT_NEAR(got[i].z, expected[i].z, 1e-6) << what << ' ' << i;
    }
}

class BakeTest : public testing::TestWithParam<BakeCase>
{
};

TEST_P(BakeTest, PutsVerticesInModelSpace)
{
    const Baked baked = GetParam().scene().Bake();
    ExpectNear(baked.positions, GetParam().expected, "vertex");
    if (!GetParam().hostNormals.empty())
        ExpectNear(baked.hostNormals, GetParam().hostNormals, "normal");
}

INSTANTIATE_TEST_SUITE_P(Scenes, BakeTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BakeCase>& info)
                         { return info.param.name; });

// Keyframe 1 only steers the blend at parameter 0, which lands on keyframe 0.
TEST(RestPoseBake, KeyFrameOneMovesNothingBeyondTheLastPlace)
{
    const Quat turn{0.2f, -0.4f, 0.1f, 0.8f};
    Scene base;
    base.track(0).transforms[0].rotation = turn;
    base.vertices = {{{1, 2, 3}, 0}, {{-4, 0.5f, 2}, 0}};
    const std::vector<V3> reference = base.Bake().positions;
    // The first is the same rotation with its sign flipped, the second a half turn about x. None
    // may shift a coordinate by more than the four units in the last place that EXPECT_FLOAT_EQ
    // allows.
    for (const Quat& second :
         {Quat{-0.2f, 0.4f, -0.1f, -0.8f}, Quat{1, 0, 0, 0}, Quat{0.3f, 0.3f, 0.3f, 0.3f}})
    {
        Scene s = base;
        s.track(0).transforms[1].rotation = second;
        const std::vector<V3> got = s.Bake().positions;
        for (std::size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_FLOAT_EQ(got[i].x, reference[i].x);
            EXPECT_FLOAT_EQ(got[i].y, reference[i].y);
            EXPECT_FLOAT_EQ(got[i].z, reference[i].z);
        }
    }
}

TEST(RestPoseBake, EqualRotationsGiveTheExactTurn)
{
    // (0, 0, 0.6, 0.8) turns (1, 0, 0) by the conjugate: to (cos, -sin) of 2*asin(0.6).
    Scene s;
    // The cosine is 1 - 2 * 0.36 = 0.28 and the sine 2 * 0.6 * 0.8 = 0.96.
    s.track(0).transforms[0].rotation = {0, 0, 0.6f, 0.8f};
    s.track(0).transforms[1].rotation = {0, 0, 0.6f, 0.8f};
    s.vertices = {{{1, 0, 0}, 0}};
    const V3 got = s.Bake().positions[0];
    EXPECT_NEAR(got.x, 0.28, 1e-6);
    EXPECT_NEAR(got.y, -0.96, 1e-6);
}

TEST(RestPoseBake, TransformPointRoundsTheWholeSumOnce)
{
    // Summed in float, 1 + 2^-24 falls back to 1 at each addition; in double the row sums to
    // 1 + 2^-23, which a float holds exactly.
    const float tiny = std::ldexp(1.0f, -24);
    // Row 0 becomes (1, 1, 0, 2^-24), so for the point below its terms are 1, 2^-24, 0 and 2^-24.
    // The other rows stay identity and must pass y and z through.
    Matrix4 m = Matrix4::Identity();
    m(0, 1) = 1;
    m(0, 3) = tiny;
    Vec3 out;
    CAbcModel::TransformPoint(out, m, {1, tiny, 0});
    // Comparing bits also tells a zero from a minus zero, which == would not.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(out.x),
              std::bit_cast<std::uint32_t>(std::nextafter(1.0f, 2.0f)));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(out.y), std::bit_cast<std::uint32_t>(tiny));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(out.z), 0u);
}

} // namespace
