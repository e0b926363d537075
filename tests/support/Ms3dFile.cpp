/*
 * Parses the bytes of an .ms3d file into a File and computes where its joints carry the vertices
 * at a frame. Read takes the fields in file order through a Cursor, which throws when the bytes
 * run out. PoseAt and InfluenceSpread both start from Globals, which builds the rest and posed
 * transform of each joint, and from Posed, which moves a vertex by each of its influences alone.
 * PoseAt then blends those positions by weight, while InfluenceSpread measures how far apart they
 * lie.
 */
#include "tests/support/Ms3dFile.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace ms3d
{

namespace
{

// Reads forward only and checks the remaining length before taking bytes. It keeps a reference to
// the vector, which must outlive it.
class Cursor
{
public:
    explicit Cursor(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}

    bool AtEnd() const { return m_at == m_bytes.size(); }
    void Need(std::size_t n) const
    {
        // m_at does not pass the size, so this subtraction cannot wrap, whereas m_at + n could for
        // a huge n. A negative length cast to std::size_t is such an n and ends here.
        if (m_bytes.size() - m_at < n)
            throw std::runtime_error("the file ends at " + std::to_string(m_bytes.size()) +
                                     ", inside a field at " + std::to_string(m_at));
    }
    // Puts the bytes together with the lowest first, whatever the byte order of the machine: 0x34
    // 0x12 gives 0x1234. The size is at most 4.
    std::uint32_t Unsigned(int size)
    {
        Need(static_cast<std::size_t>(size));
        std::uint32_t v = 0;
        for (int i = 0; i < size; ++i)
            v |= std::uint32_t{m_bytes[m_at++]} << (8 * i);
        return v;
    }
    std::uint8_t U8() { return static_cast<std::uint8_t>(Unsigned(1)); }
    // The cast through int8_t keeps the sign: the byte 0xFF becomes -1, which Influences takes as
    // no bone.
    int S8() { return static_cast<std::int8_t>(Unsigned(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Unsigned(2)); }
    std::int32_t S32() { return static_cast<std::int32_t>(Unsigned(4)); }
    float F32()
    {
        const std::uint32_t bits = Unsigned(4);
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // Braces evaluate their elements from left to right, so the three floats are taken in file
    // order.
    Vec3 V3() { return {F32(), F32(), F32()}; }
    // Steps over the whole field, though the string stops at its first zero byte. A field without
    // a zero gives all of its bytes.
    std::string Fixed(std::size_t size)
    {
        Need(size);
        const char* start = reinterpret_cast<const char*>(m_bytes.data() + m_at);
        m_at += size;
        return std::string(start, strnlen(start, size));
    }
    std::string Text(std::size_t size)
    {
        Need(size);
        std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_at), size);
        m_at += size;
        return text;
    }

private:
    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_at = 0;
};

void ReadKeys(Cursor& c, std::vector<Key>& keys, std::size_t count)
{
    for (std::size_t k = 0; k < count; ++k)
    {
        const float time = c.F32();
        keys.push_back({time, c.V3()});
    }
}

// The entries are variable in length, so they must be walked one by one to reach the model's own
// comment behind them. Each is a number, a length and that many bytes of text.
void SkipComments(Cursor& c)
{
    for (int kind = 0; kind < 3; ++kind)
    {
        const std::int32_t count = c.S32();
        for (std::int32_t i = 0; i < count; ++i)
        {
            c.S32();
            c.Text(static_cast<std::size_t>(c.S32()));
        }
    }
}

// Maps a point p to r * p + t.
struct Affine
{
    double r[3][3];
    double t[3];
};

// The result applies b first and then a. If a turns 90 degrees about z and moves by (0, 0, 5), and
// b moves by (1, 0, 0), the combined translation is (0, 1, 5).
Affine Compose(const Affine& a, const Affine& b)
{
    Affine out{};
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
            out.r[i][j] = a.r[i][0] * b.r[0][j] + a.r[i][1] * b.r[1][j] + a.r[i][2] * b.r[2][j];
        out.t[i] = a.r[i][0] * b.t[0] + a.r[i][1] * b.t[1] + a.r[i][2] * b.t[2] + a.t[i];
    }
    return out;
}

// The viewer's AngleMatrix: Rz(c) * Ry(b) * Rx(a), with the translation beside it.
Affine AngleMatrix(const Vec3& angles, const Vec3& position)
{
    // Angles are in radians. With (0, 0, pi/2) the x axis turns onto the y axis.
    const double sa = std::sin(angles[0]), ca = std::cos(angles[0]);
    const double sb = std::sin(angles[1]), cb = std::cos(angles[1]);
    const double sc = std::sin(angles[2]), cc = std::cos(angles[2]);
    return {{{cc * cb, cc * sb * sa - sc * ca, cc * sb * ca + sc * sa},
             {sc * cb, sc * sb * sa + cc * ca, sc * sb * ca - cc * sa},
             {-sb, cb * sa, cb * ca}},
            {position[0], position[1], position[2]}};
}

// The transpose inverts r only while it is a pure rotation, which holds for results of AngleMatrix
// and Compose. Adding scale to either would need a general inverse here.
Affine InverseOf(const Affine& a)
{
    Affine out{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out.r[i][j] = a.r[j][i];
    for (int i = 0; i < 3; ++i)
        out.t[i] = -(out.r[i][0] * a.t[0] + out.r[i][1] * a.t[1] + out.r[i][2] * a.t[2]);
    return out;
}

// The key standing at the frame; a joint without keys of a kind keeps the rest for it.
Vec3 KeyAt(const std::vector<Key>& keys, double frame, float fps)
{
    // Times multiplied by fps are frames, and the tolerance absorbs rounding: 0.233333 at 30 fps
    // gives 6.99999 and matches frame 7. Nothing is interpolated, so a frame between two keys
    // throws.
    for (const Key& key : keys)
        if (std::fabs(key.time * fps - frame) < 1e-3)
            return key.value;
    if (!keys.empty())
        throw std::runtime_error("no key at frame " + std::to_string(frame));
    // Zero angles and a zero offset make AngleMatrix the identity, which leaves the joint's rest
    // transform unchanged.
    return {};
}

// Per joint, rest and posed model-space transforms.
void Globals(const File& file, double frame, std::vector<Affine>& rest, std::vector<Affine>& posed)
{
    rest.clear();
    posed.clear();
    for (const Joint& joint : file.joints)
    {
        const Affine local = AngleMatrix(joint.rotation, joint.position);
        const Affine key = AngleMatrix(KeyAt(joint.rotationKeys, frame, file.fps),
                                       KeyAt(joint.positionKeys, frame, file.fps));
        // Keys are relative to the rest: the key acts first, inside the joint's local transform.
        const Affine animated = Compose(local, key);
        int parent = -1;
        // Only joints already placed are searched, so a parent has to stand before its children in
        // the file. A joint whose parent name is not found there counts as a root.
        for (std::size_t p = 0; p < rest.size(); ++p)
            if (file.joints[p].name == joint.parent)
                parent = static_cast<int>(p);
        rest.push_back(parent < 0 ? local : Compose(rest[static_cast<std::size_t>(parent)], local));
        posed.push_back(parent < 0 ? animated
                                   : Compose(posed[static_cast<std::size_t>(parent)], animated));
    }
}

// Bone and weight in hundredths of each influence, up to the first zero weight or -1 bone.
std::vector<std::pair<int, int>> Influences(const Vertex& v)
{
    std::vector<std::pair<int, int>> out;
    if (v.boneId < 0)
        return out;
    // Only three weights are stored and the fourth is what remains to 100: 40, 30 and 20 leave 10.
    const int w[4] = {v.weights[0], v.weights[1], v.weights[2],
                      100 - v.weights[0] - v.weights[1] - v.weights[2]};
    // All weights zero puts the vertex wholly on its first bone. Without this case the loop below
    // would stop at once and the vertex would not move.
    if (v.weights[0] == 0 && v.weights[1] == 0 && v.weights[2] == 0)
        return {{v.boneId, 100}};
    const int bones[4] = {v.boneId, v.extraBones[0], v.extraBones[1], v.extraBones[2]};
    for (int i = 0; i < 4 && bones[i] >= 0 && w[i] > 0; ++i)
        out.push_back({bones[i], w[i]});
    return out;
}

Vec3 Apply(const Affine& a, const Vec3& p)
{
    Vec3 out{};
    for (int i = 0; i < 3; ++i)
        out[static_cast<std::size_t>(i)] =
            static_cast<float>(a.r[i][0] * p[0] + a.r[i][1] * p[1] + a.r[i][2] * p[2] + a.t[i]);
    return out;
}

std::vector<Vec3> Posed(const File& file, const Vertex& v, const std::vector<Affine>& rest,
                        const std::vector<Affine>& posed)
{
    std::vector<Vec3> out;
    // The inverse rest transform takes the vertex into the bone's space and the posed one brings
    // it back to model space, so a bone still at rest leaves it in place. The results stand in the
    // order of Influences, on which PoseAt relies.
    for (const auto& [bone, weight] : Influences(v))
        out.push_back(Apply(Compose(posed[static_cast<std::size_t>(bone)],
                                    InverseOf(rest[static_cast<std::size_t>(bone)])),
                            v.position));
    (void)file;
    return out;
}

} // namespace

// Calls whose result is dropped step over fields that File does not keep; without them every later
// field would be read from the wrong place.
File Read(const std::vector<std::uint8_t>& bytes)
{
    Cursor c(bytes);
    File file;
    if (c.Text(10) != "MS3D000000" || c.S32() != 4)
        throw std::runtime_error("not an .ms3d file of version 4");
    file.vertices.resize(c.U16());
    for (Vertex& v : file.vertices)
    {
        v.flags = c.U8();
        v.position = c.V3();
        v.boneId = c.S8();
        v.references = c.U8();
    }
    file.triangles.resize(c.U16());
    for (Triangle& t : file.triangles)
    {
        c.U16();
        for (auto& v : t.vertices)
            v = c.U16();
        for (Vec3& n : t.normals)
            n = c.V3();
        t.s = c.V3();
        t.t = c.V3();
        t.smoothingGroup = c.U8();
        t.group = c.U8();
    }
    file.groups.resize(c.U16());
    for (Group& g : file.groups)
    {
        c.U8();
        g.name = c.Fixed(32);
        g.triangles.resize(c.U16());
        for (auto& t : g.triangles)
            t = c.U16();
        g.material = c.S8();
    }
    file.materials.resize(c.U16());
    for (Material& m : file.materials)
    {
        m.name = c.Fixed(32);
        for (int i = 0; i < 4; ++i)
            c.F32();
        for (float& d : m.diffuse)
            d = c.F32();
        for (int i = 0; i < 8 + 2; ++i)
            c.F32();
        c.S8();
        m.texture = c.Fixed(128);
        c.Fixed(128);
    }
    file.fps = c.F32();
    file.currentTime = c.F32();
    file.totalFrames = c.S32();
    file.joints.resize(c.U16());
    for (Joint& j : file.joints)
    {
        c.U8();
        j.name = c.Fixed(32);
        j.parent = c.Fixed(32);
        j.rotation = c.V3();
        j.position = c.V3();
        // Both counts stand before both lists of keys, so they are read together first.
        const std::size_t rotations = c.U16(), positions = c.U16();
        ReadKeys(c, j.rotationKeys, rotations);
        ReadKeys(c, j.positionKeys, positions);
    }
    // The file may end here or after any of the next three sections; the members of the sections
    // not reached keep their initial values.
    if (c.AtEnd())
        return file;
    if (c.S32() != 1)
        throw std::runtime_error("comments of an unknown subversion");
    SkipComments(c);
    file.hasComment = c.S32() == 1;
    if (file.hasComment)
        file.comment = c.Text(static_cast<std::size_t>(c.S32()));
    if (c.AtEnd())
        return file;
    file.vertexExtraVersion = c.S32();
    for (Vertex& v : file.vertices)
    {
        for (int& b : v.extraBones)
            b = c.S8();
        for (int& w : v.weights)
            w = c.U8();
        // Version 1 has no further numbers per vertex, version 2 has one and version 3 has two.
        for (int e = 1; e < file.vertexExtraVersion; ++e)
            c.S32();
    }
    if (c.AtEnd())
        return file;
    // The flag only records the number found; the colours are read whatever it is.
    file.hasJointExtra = c.S32() == 1;
    for (Joint& j : file.joints)
        j.color = c.V3();
    if (c.AtEnd())
        return file;
    file.hasModelExtra = c.S32() == 1;
    c.F32();
    c.S32();
    c.F32();
    if (!c.AtEnd())
        throw std::runtime_error("bytes after the model extra");
    return file;
}

std::vector<Vec3> PoseAt(const File& file, double frame)
{
    std::vector<Affine> rest, posed;
    Globals(file, frame, rest, posed);
    std::vector<Vec3> out;
    for (const Vertex& v : file.vertices)
    {
        const auto influences = Influences(v);
        const std::vector<Vec3> each = Posed(file, v, rest, posed);
        // A vertex without a bone has no influences and stays where the file puts it.
        if (each.empty())
        {
            out.push_back(v.position);
            continue;
        }
        Vec3 sum{};
        // Weights are hundredths: x of 4 at 75 and x of 8 at 25 give 3 + 2 = 5.
        for (std::size_t i = 0; i < each.size(); ++i)
            for (int a = 0; a < 3; ++a)
                sum[static_cast<std::size_t>(a)] += static_cast<float>(
                    influences[i].second / 100.0 * each[i][static_cast<std::size_t>(a)]);
        out.push_back(sum);
    }
    return out;
}

// Gives, per vertex, the largest distance between the positions its influences alone would give
// it, whatever their weights. Influences at (0, 0, 0) and (3, 4, 0) give 5; a vertex with one
// influence or none gives 0.
std::vector<double> InfluenceSpread(const File& file, double frame)
{
    std::vector<Affine> rest, posed;
    Globals(file, frame, rest, posed);
    std::vector<double> out;
    for (const Vertex& v : file.vertices)
    {
        const std::vector<Vec3> each = Posed(file, v, rest, posed);
        double spread = 0;
        for (const Vec3& a : each)
            for (const Vec3& b : each)
                spread = std::max(
                    spread, static_cast<double>(std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2])));
        out.push_back(spread);
    }
    return out;
}

} // namespace ms3d
