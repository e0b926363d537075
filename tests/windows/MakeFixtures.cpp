// Writes the ABC files that the Wine tests import into the folder given on the command line:
// posed.abc, a small posed node tree; large.abc, one triangle over the import limit;
// truncated.abc, the first half of posed.abc, whose section chain leads out of the file;
// version13.abc, a file of the later layout of a version that is not read; and nodes130.abc, a root
// with 129 children, more nodes than the modeller has joints; damaged.lta, LTA text whose model
// group is never closed; and parent.abc, the version-12 sample without the child model it names,
// two keys of its "Wave" at the same time.
#include "tests/fixtures/AbcFixture.h"
#include "tests/fixtures/PiecesFixture.h"
#include "tests/fixtures/PiecesSampleModel.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace
{

fixture::Bytes LtaText(const std::string& text)
{
    return fixture::Bytes(text.begin(), text.end());
}

bool WriteFile(const std::string& path, const fixture::Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        std::fprintf(stderr, "MakeFixtures: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

fixture::Quat AboutAxis(float x, float y, float z, double degrees)
{
    const double half = degrees * 3.14159265358979323846 / 360.0;
    const double s = std::sin(half);
    return {static_cast<float>(x * s), static_cast<float>(y * s), static_cast<float>(z * s),
            static_cast<float>(std::cos(half))};
}

// Four nodes, two levels deep, each turned and moved by the first keyframe, so that the bake
// composes rotations and the floats carry many significant digits.
fixture::Model PosedModel()
{
    fixture::Model model;
    fixture::Node hand{"hand", 2, {}, {}, {}, {}, 0};
    fixture::Node arm{"arm", 1, {7}, {hand}, {}, {}, 0};
    fixture::Node leg{"leg", 3, {}, {}, {}, {}, 0};
    model.root = {"root", 0, {}, {arm, leg}, {}, {}, 0};

    for (std::uint8_t node = 0; node < 4; ++node)
    {
        for (int corner = 0; corner < 3; ++corner)
        {
            fixture::Vertex v;
            v.position = {0.3f * corner + node, 1.0f / (corner + 1), -0.7f * node + 0.1f};
            v.normal[0] = static_cast<std::int8_t>(corner == 0 ? 127 : 0);
            v.normal[1] = static_cast<std::int8_t>(corner == 1 ? -128 : 0);
            v.normal[2] = static_cast<std::int8_t>(corner == 2 ? 90 : 0);
            v.nodeIndex = node;
            model.vertices.push_back(v);
        }
        fixture::Triangle t;
        for (int corner = 0; corner < 3; ++corner)
        {
            t.corners[corner] = static_cast<std::uint16_t>(node * 3 + corner);
            t.uv[corner][0] = 0.125f * corner;
            t.uv[corner][1] = 1.0f - 0.2f * node;
        }
        model.triangles.push_back(t);
    }

    fixture::Animation walk = fixture::StillAnimation(model.root, 2, "walk");
    const fixture::Quat turns[] = {AboutAxis(0, 0, 1, 30), AboutAxis(1, 0, 0, -45),
                                   AboutAxis(0, 1, 0, 60), AboutAxis(0.6f, 0.8f, 0, 17)};
    for (std::size_t node = 0; node < walk.tracks.size(); ++node)
    {
        walk.tracks[node].transforms[0].rotation = turns[node];
        walk.tracks[node].transforms[0].position = {0.5f * node, -1.25f, 2.0f / (node + 3)};
    }
    walk.tracks[1].scale = {1.0f, 1.5f, 0.75f};
    walk.tracks[3].offset = {0.25f, 0.0f, -0.125f};
    model.animations = {walk};
    model.animDims = {{1, 2, 3}};
    return model;
}

// 16385 triangles over 100 vertices: refused by the triangle limit alone.
fixture::Model LargeModel()
{
    fixture::Model model;
    model.vertices.resize(100);
    model.triangles.resize(16385);
    model.animations = {fixture::StillAnimation(model.root, 1)};
    model.animDims = {{}};
    return model;
}

fixture::Model ManyNodesModel()
{
    fixture::Model model;
    model.vertices.resize(3);
    model.triangles.resize(2);
    for (int i = 0; i < 129; ++i)
        model.root.children.push_back({"node " + std::to_string(i), 0, {}, {}, {}, {}, 0});
    model.animations = {fixture::StillAnimation(model.root, 1)};
    return model;
}

fixture::pieces::Model ModelWithWarnings()
{
    fixture::pieces::Model model = fixture::pieces::PiecesSampleModel();
    model.animations[1].keys[2].timeMs = model.animations[1].keys[1].timeMs;
    return model;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: MakeFixtures FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const fixture::Bytes posed = PosedModel().Build();
    const fixture::Bytes truncated(posed.begin(), posed.begin() + posed.size() / 2);
    fixture::pieces::Model version13 = fixture::pieces::OneTriangle();
    version13.version = 13;
    const bool ok = WriteFile(folder + "/posed.abc", posed) &&
                    WriteFile(folder + "/version13.abc", version13.Build()) &&
                    WriteFile(folder + "/large.abc", LargeModel().Build()) &&
                    WriteFile(folder + "/truncated.abc", truncated) &&
                    WriteFile(folder + "/nodes130.abc", ManyNodesModel().Build()) &&
                    WriteFile(folder + "/damaged.lta", LtaText("(lt-model-0\n  (hierarchy\n")) &&
                    WriteFile(folder + "/parent.abc", ModelWithWarnings().Build());
    return ok ? 0 : 1;
}
