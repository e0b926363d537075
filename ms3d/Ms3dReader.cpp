/*
 * Turns the bytes of an .ms3d file into an Ms3dFile by moving one cursor from front to back, so
 * the read functions must run in the order ReadMs3d calls them. List counts and text lengths are
 * checked against the bytes left before memory is reserved or text is skipped. An index into a
 * list already read is checked on the spot; one that points forward, to materials or joints, waits
 * until that list is known. A refusal goes through the cursor's Fail with the field, its value and
 * its byte offset.
 */
#include "ms3d/Ms3dReader.h"

#include "ms3d/Ms3dCursor.h"

#include <cstring>

namespace
{

using Kind = CMs3dFileError::Kind;

constexpr std::size_t kNameBytes = 32, kTextureBytes = 128;
// Sizes of the records in the file, not of the structs. A vertex is 1 + 12 + 1 + 1 = 15 bytes. The
// group and joint sizes leave out the lists inside them, 1 + 32 + 2 + 1 = 36 for a group without
// triangles, so they are minimums and the inner lists need their own checks.
constexpr std::size_t kVertexBytes = 15, kTriangleBytes = 70, kGroupBytes = 36,
                      kMaterialBytes = 361, kJointBytes = 93, kKeyBytes = 16;
// Material and joint indices are signed bytes in the file, so 128 entries, numbered 0 to 127, are
// as many as they can reach.
constexpr std::uint16_t kMaxVertices = 65534, kMaxTriangles = 65534, kMaxGroups = 255,
                        kMaxMaterials = 128, kMaxJoints = 128;

// Reads a list's 16-bit count and returns it once it is within `most` and that many records of
// `recordBytes` fit in the rest of the file, so callers can resize straight from the result.
std::uint16_t Count(CMs3dCursor& f, const char* field, std::uint16_t most, std::size_t recordBytes)
{
    // Taken before the read, so that a refusal points at the count itself and not past it.
    const std::uint64_t at = f.Position();
    const std::uint16_t count = f.U16(field);
    if (count > most)
        f.Fail(Kind::TooLarge, field, count, at,
               "is more than the modeller holds (" + std::to_string(most) + ")");
    f.RequireList(count, recordBytes, field);
    return count;
}

void ReadGeometry(CMs3dCursor& f, Ms3dFile& file)
{
    file.vertices.resize(Count(f, "nNumVertices", kMaxVertices, kVertexBytes));
    for (Ms3dVertex& v : file.vertices)
    {
        v.flags = f.U8("vertex flags");
        v.position = f.Floats<3>("vertex position");
        v.bone = f.S8("vertex boneId");
        // Read for its width alone: dropping the call would shift every later field by a byte.
        f.U8("vertex referenceCount");
    }
    file.triangles.resize(Count(f, "nNumTriangles", kMaxTriangles, kTriangleBytes));
    for (std::size_t i = 0; i < file.triangles.size(); ++i)
    {
        Ms3dTriangle& t = file.triangles[i];
        f.U16("triangle flags");
        for (std::uint16_t& v : t.vertices)
        {
            const std::uint64_t at = f.Position();
            v = f.U16("triangle vertexIndices");
            // With no vertices even index 0 is refused, so later code can index the vertices
            // without a check.
            if (v >= file.vertices.size())
                f.Fail(Kind::BadField, "vertex index of triangle " + std::to_string(i), v, at,
                       "is past the " + std::to_string(file.vertices.size()) + " vertices");
        }
        for (std::array<float, 3>& n : t.normals)
            n = f.Floats<3>("triangle vertexNormals");
        // The file holds the three s values and then the three t values, not pairs: corner 1 has
        // s[1] and t[1].
        t.s = f.Floats<3>("triangle s");
        t.t = f.Floats<3>("triangle t");
        f.U8("triangle smoothingGroup");
        f.U8("triangle groupIndex");
    }
}

// Returns where each group's material index stands, for the check once the materials are read.
std::vector<std::uint64_t> ReadGroups(CMs3dCursor& f, Ms3dFile& file)
{
    std::vector<std::uint64_t> materialAt;
    file.groups.resize(Count(f, "nNumGroups", kMaxGroups, kGroupBytes));
    for (std::size_t g = 0; g < file.groups.size(); ++g)
    {
        Ms3dGroup& group = file.groups[g];
        group.flags = f.U8("group flags");
        group.name = f.Text(kNameBytes, "group name");
        const std::uint16_t count = f.U16("group numtriangles");
        // Its indices and the material index that ends the record.
        f.RequireList(count, 2, "group numtriangles");
        // The extra 1 is the material byte. With 3 triangles and 6 bytes left the check above
        // passes, but 3 * 2 + 1 = 7 does not fit and the group is refused here.
        f.RequireList(std::uint64_t{count} * 2 + 1, 1, "group numtriangles");
        group.triangles.resize(count);
        for (std::uint16_t& t : group.triangles)
        {
            const std::uint64_t at = f.Position();
            t = f.U16("group triangleIndices");
            if (t >= file.triangles.size())
                f.Fail(Kind::BadField, "triangle index of group " + std::to_string(g), t, at,
                       "is past the " + std::to_string(file.triangles.size()) + " triangles");
        }
        // The materials come later in the file, so the index can't be checked yet; its offset is
        // kept, one per group in group order, for the error message.
        materialAt.push_back(f.Position());
        group.material = f.S8("group materialIndex");
    }
    return materialAt;
}

void ReadMaterials(CMs3dCursor& f, Ms3dFile& file)
{
    file.materials.resize(Count(f, "nNumMaterials", kMaxMaterials, kMaterialBytes));
    for (Ms3dMaterial& m : file.materials)
    {
        m.name = f.Text(kNameBytes, "material name");
        f.Floats<4>("material ambient");
        m.diffuse = f.Floats<4>("material diffuse");
        f.Floats<4>("material specular");
        f.Floats<4>("material emissive");
        f.F32("material shininess");
        f.F32("material transparency");
        f.S8("material mode");
        m.texture = f.Text(kTextureBytes, "material texture");
        f.Text(kTextureBytes, "material alphamap");
    }
}

// Reads one key list of a joint, 16 bytes a key: the time and three floats. The count has no upper
// limit of its own, so the check against the bytes left is what bounds the allocation.
std::vector<Ms3dKey> ReadKeys(CMs3dCursor& f, std::uint16_t count, const char* field)
{
    f.RequireList(count, kKeyBytes, field);
    std::vector<Ms3dKey> keys(count);
    for (Ms3dKey& key : keys)
    {
        key.seconds = f.F32(field);
        key.value = f.Floats<3>(field);
    }
    return keys;
}

void ReadJoints(CMs3dCursor& f, Ms3dFile& file)
{
    file.framesPerSecond = f.F32("fAnimationFPS");
    file.currentTime = f.F32("fCurrentTime");
    file.totalFrames = f.S32("iTotalFrames");
    file.joints.resize(Count(f, "nNumJoints", kMaxJoints, kJointBytes));
    for (Ms3dJoint& joint : file.joints)
    {
        joint.flags = f.U8("joint flags");
        joint.name = f.Text(kNameBytes, "joint name");
        joint.parent = f.Text(kNameBytes, "joint parentName");
        joint.rotation = f.Floats<3>("joint rotation");
        joint.position = f.Floats<3>("joint position");
        // Both counts stand before either list, so they are read together; the rotation keys then
        // come first.
        const std::uint16_t rotations = f.U16("joint numKeyFramesRot");
        const std::uint16_t positions = f.U16("joint numKeyFramesTrans");
        joint.rotationKeys = ReadKeys(f, rotations, "joint rotation keys");
        joint.positionKeys = ReadKeys(f, positions, "joint position keys");
    }
    // Vertices precede joints in the file, so their bones are checked here; -1 passes as no joint.
    // The offset is rebuilt: 14 bytes of id and version, 2 of count, 15 per earlier vertex, and 13
    // of flags and position. For vertex 2 that is 16 + 30 + 13 = 59.
    for (std::size_t v = 0; v < file.vertices.size(); ++v)
        if (const int bone = file.vertices[v].bone;
            bone < -1 || bone >= static_cast<int>(file.joints.size()))
            f.Fail(Kind::BadField, "boneId of vertex " + std::to_string(v), bone,
                   14 + 2 + kVertexBytes * v + 13,
                   "names no joint of the " + std::to_string(file.joints.size()));
}

// The 32-bit signed counterpart of Count. The sign is tested before the cast, since -1 would
// become a huge unsigned number.
std::int32_t Length(CMs3dCursor& f, const char* field, std::uint64_t recordBytes)
{
    const std::uint64_t at = f.Position();
    const std::int32_t value = f.S32(field);
    if (value < 0)
        f.Fail(Kind::BadField, field, value, at, "is negative");
    f.RequireList(static_cast<std::uint64_t>(value), recordBytes, field);
    return value;
}

void ReadComments(CMs3dCursor& f, Ms3dFile& file)
{
    const std::uint64_t at = f.Position();
    const std::int32_t subVersion = f.S32("comments subVersion");
    if (subVersion != 1)
        f.Fail(Kind::UnsupportedVersion, "comments subVersion", subVersion, at,
               "is not the 1 this reader knows");
    // The comments of groups, materials and joints have no place in the modeller's model.
    for (const char* list : {"nGroupComments", "nMaterialComments", "nJointComments"})
    {
        // 8 bytes is the least an entry takes: its index and its text length, with an empty text.
        const std::int32_t count = Length(f, list, 8);
        for (std::int32_t c = 0; c < count; ++c)
        {
            f.S32("comment index");
            f.Skip(static_cast<std::uint64_t>(Length(f, "comment length", 1)), "comment text");
        }
    }
    const std::uint64_t hasAt = f.Position();
    const std::int32_t has = f.S32("nHasModelComment");
    if (has != 0 && has != 1)
        f.Fail(Kind::BadField, "nHasModelComment", has, hasAt, "is neither 0 nor 1");
    // With 0 the comment stays unset, which differs from a comment that is present but empty.
    if (has == 1)
    {
        const std::int32_t length = Length(f, "model comment length", 1);
        // The host takes the comment as a zero-ended string: a writer that saved the zero too
        // loses nothing by the cut.
        file.comment = f.Text(static_cast<std::uint64_t>(length), "model comment");
    }
}

void ReadVertexEx(CMs3dCursor& f, Ms3dFile& file)
{
    const std::uint64_t at = f.Position();
    const std::int32_t subVersion = f.S32("vertex extra subVersion");
    if (subVersion < 1 || subVersion > 3)
        f.Fail(Kind::UnsupportedVersion, "vertex extra subVersion", subVersion, at,
               "is not one of the 1 to 3 this reader knows");
    const std::size_t count = file.vertices.size();
    std::size_t words = subVersion == 1 ? 0 : subVersion == 2 ? 1 : 2;
    // Some writers give subversion 3 the record of 2; that shorter record is taken where the
    // longer one does not fit.
    if (subVersion == 3 && count * (6 + 4 * words) > f.Remaining())
        words = 1;
    // Three bones and three weights, then the extra words: 6, 10 or 14 bytes. For 100 vertices of
    // subversion 3 with 1200 bytes left, 1400 do not fit, so words is 1 and the records take 1000.
    const std::uint64_t recordBytes = 6 + 4 * words;
    f.RequireList(count, recordBytes, "vertex extra");
    file.vertexEx.resize(count);
    for (Ms3dVertexEx& ex : file.vertexEx)
    {
        for (std::int8_t& bone : ex.bones)
            bone = f.S8("vertex extra boneIds");
        for (std::uint8_t& weight : ex.weights)
            weight = f.U8("vertex extra weights");
        for (std::size_t w = 0; w < words; ++w)
        {
            // A second word is read to reach the next record and then dropped.
            const std::uint32_t extra = f.U32("vertex extra extra");
            if (w == 0)
                ex.extra = extra;
        }
    }
    // The reported offset is the start of the vertex's record, after the 4-byte subversion,
    // whichever of its three bones is wrong.
    for (std::size_t v = 0; v < count; ++v)
        for (const std::int8_t bone : file.vertexEx[v].bones)
            if (bone < -1 || bone >= static_cast<int>(file.joints.size()))
                f.Fail(Kind::BadField, "vertex extra boneIds of vertex " + std::to_string(v), bone,
                       at + 4 + recordBytes * v,
                       "names no joint of the " + std::to_string(file.joints.size()));
}

} // namespace

Ms3dFile ReadMs3d(std::span<const std::uint8_t> bytes, const std::string& path)
{
    CMs3dCursor f(bytes, path);
    constexpr char kId[] = "MS3D000000";
    // The size test comes first so that memcmp stays inside the bytes; comparing 10 leaves out the
    // literal's ending zero.
    if (bytes.size() < 10 || std::memcmp(bytes.data(), kId, 10) != 0)
        f.Fail(Kind::NotMs3dFile, "id", 0, 0, "is not \"MS3D000000\"");
    f.Skip(10, "id");
    const std::int32_t version = f.S32("version");
    if (version != 4)
        f.Fail(Kind::UnsupportedVersion, "version", version, 10, "is not 4");
    Ms3dFile file;
    ReadGeometry(f, file);
    const std::vector<std::uint64_t> materialAt = ReadGroups(f, file);
    ReadMaterials(f, file);
    // Without materials -1 is the one index that passes. The size is cast to int because an
    // unsigned comparison would turn -1 into a large number.
    for (std::size_t g = 0; g < file.groups.size(); ++g)
        if (const int m = file.groups[g].material;
            m < -1 || m >= static_cast<int>(file.materials.size()))
            f.Fail(Kind::BadField, "materialIndex of group " + std::to_string(g), m, materialAt[g],
                   "names no material of the " + std::to_string(file.materials.size()));
    ReadJoints(f, file);
    // The 1.8 blocks follow only where bytes remain.
    if (f.Remaining() > 0)
        ReadComments(f, file);
    // Tested again because the file may end after the comments; vertexEx then stays empty. This
    // block must follow ReadJoints, whose joint count bounds its bones.
    if (f.Remaining() > 0)
        ReadVertexEx(f, file);
    return file;
}
