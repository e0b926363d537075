/*
 * Builds the bytes of an .ms3d file from a host model. BuildMs3d first checks the limits, then
 * prepares two tables: where each mesh's vertices begin in the file, and names short enough for
 * their fields. The write functions then append their sections to one buffer through a ByteWriter.
 * Nothing is patched afterwards, so each count must be known before its list, and the order of the
 * calls is the layout of the file. Meshes are walked in the same order everywhere, which keeps
 * vertex and triangle indices in step between sections.
 */
#include "tools/abcimport/export/Ms3dWriter.h"

#include "convert/ShortNames.h"
#include "tools/abcimport/output/ExportResult.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace
{

// The limits keep each number within its field. Vertex, triangle and key counts are 16-bit; a
// triangle names its group in one unsigned byte; materials and joints are named by a signed byte,
// where 0 to 127 are indices and -1 means none.
constexpr std::size_t kMaxVertices = 65534, kMaxTriangles = 65534, kMaxGroups = 255,
                      kMaxMaterials = 128, kMaxJoints = 128, kMaxKeys = 65535;
// The path field is one byte longer than the longest texture name, which leaves room for the
// closing zero.
constexpr std::size_t kNameBytes = 32, kPathBytes = kMs3dTextureNameBytes + 1;
// The file keeps key times in seconds while the host model keeps frames, so frame 15 is written as
// 0.5.
constexpr float kFramesPerSecond = 30;

// Appends values to a vector owned by the caller, which must outlive the writer. Numbers go out
// low byte first by shifting, whatever the byte order of the machine: U16(0x1234) appends 34 and
// then 12.
class ByteWriter
{
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : m_out(out) {}

    void U8(std::uint8_t v) { m_out.push_back(v); }
    // Negative values become two's complement, so the -1 that stands for no bone or no material is
    // written as FF.
    void S8(int v) { U8(static_cast<std::uint8_t>(static_cast<std::int8_t>(v))); }
    void U16(std::uint16_t v)
    {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void S32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v)
    {
        // The float's bits are copied and not converted: 1.0f goes out as 00 00 80 3F.
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }
    template <std::size_t N> void Floats(const std::array<float, N>& values)
    {
        for (const float v : values)
            F32(v);
    }
    // `size` bytes: the text, then zeros; the caller has cut it to leave room for one.
    void Fixed(const std::string& text, std::size_t size)
    {
        // The text must not be longer than size, because the number of zeros is an unsigned
        // difference.
        m_out.insert(m_out.end(), text.begin(), text.end());
        m_out.insert(m_out.end(), size - text.size(), 0);
    }
    void Bytes(const std::string& text) { m_out.insert(m_out.end(), text.begin(), text.end()); }

private:
    std::vector<std::uint8_t>& m_out;
};

// Throws when the count is above the limit; a count equal to it passes. The casts to narrower
// types further down rely on these checks.
void CheckCount(std::size_t count, std::size_t most, const char* what)
{
    if (count > most)
        throw CExportError("the model has " + std::to_string(count) + " " + what +
                           "; an .ms3d file holds at most " + std::to_string(most));
}

// The library numbers its flags apart from the file: selected 1, selected2 2, hidden 4, dirty 8
// there; selected 1, hidden 2, selected2 4, dirty 8 here.
std::uint8_t FileFlags(int flags)
{
    // Bits 1 and 8 keep their place while 2 and 4 change places, and higher bits are dropped.
    // Library flags 5, selected and hidden, become 3 in the file.
    return static_cast<std::uint8_t>((flags & 1) | ((flags & 2) ? 4 : 0) | ((flags & 4) ? 2 : 0) |
                                     (flags & 8));
}

// A bone index the file can hold: a joint of the model, or -1 for none.
int BoneOrNone(int bone, std::size_t joints)
{
    return bone >= 0 && static_cast<std::size_t>(bone) < joints ? bone : -1;
}

// Each list runs parallel to the model's own: groups to meshes, materials and textures to
// materials, joints and parents to bones. The write functions index them with the same number as
// the model's item. The count of changes feeds the warning in BuildMs3d.
struct Names
{
    std::vector<std::string> groups, materials, joints, parents, textures;
    std::uint64_t changed = 0;
};

Names ShortNamesOf(const HostModel& model, const std::vector<std::string>& textureFiles)
{
    Names names;
    for (const HostMesh& mesh : model.meshes)
        names.groups.push_back(mesh.name);
    for (std::size_t m = 0; m < model.materials.size(); ++m)
    {
        const HostMaterial& material = model.materials[m];
        names.materials.push_back(material.name);
        // A texture file given for the material takes the place of the model's own name; a list
        // that is too short or an empty entry falls back to that name.
        const bool given = m < textureFiles.size() && !textureFiles[m].empty();
        const std::string& texture = given ? textureFiles[m] : material.diffuseTexture;
        names.textures.push_back(texture.substr(0, std::min(texture.size(), kPathBytes - 1)));
        // Adds one for a texture name that had to be cut: a name of exactly kPathBytes - 1
        // characters still fits and is not counted.
        names.changed += texture.size() >= kPathBytes;
    }
    for (const HostBone& bone : model.bones)
        names.joints.push_back(bone.name);
    names.changed += MakeShortUniqueNames(names.groups, false);
    names.changed += MakeShortUniqueNames(names.materials, false);
    // The names are changed in place, so the old ones are kept to match the parents, which still
    // use them.
    const std::vector<std::string> given = names.joints;
    names.changed += MakeShortUniqueNames(names.joints);
    // A parent is found by name: the first joint of the name it was given.
    std::map<std::string, std::string> renamed;
    // emplace leaves an existing entry alone, so of two joints with the same old name the first
    // one keeps the children that refer to it.
    for (std::size_t j = 0; j < given.size(); ++j)
        renamed.emplace(given[j], names.joints[j]);
    for (const HostBone& bone : model.bones)
    {
        const auto found = renamed.find(bone.parentName);
        // A parent that names no joint keeps its name, cut to fit. Such a cut is not counted as a
        // change.
        names.parents.push_back(
            found != renamed.end()
                ? found->second
                : bone.parentName.substr(0, std::min(bone.parentName.size(), kMaxShortName)));
    }
    return names;
}

// Host triangles number vertices within their mesh, the file numbers them across all meshes. With
// meshes of 4 and 3 vertices firstOfMesh is 0 and 4, so vertex 2 of the second mesh is 6 in the
// file.
struct VertexTable
{
    std::vector<std::size_t> firstOfMesh; // the file's index of each mesh's vertex 0
    std::vector<std::uint8_t> references; // per file vertex, the corners that name it
    std::size_t vertices = 0, triangles = 0;
};

VertexTable CountVertices(const HostModel& model)
{
    VertexTable table;
    for (const HostMesh& mesh : model.meshes)
    {
        table.firstOfMesh.push_back(table.vertices);
        table.vertices += mesh.vertices.size();
        table.triangles += mesh.triangles.size();
    }
    // The totals are checked before the reference table is allocated and before an index is
    // narrowed to 16 bits.
    CheckCount(table.vertices, kMaxVertices, "vertices");
    CheckCount(table.triangles, kMaxTriangles, "triangles");
    table.references.assign(table.vertices, 0);
    for (std::size_t m = 0; m < model.meshes.size(); ++m)
        for (const HostTriangle& triangle : model.meshes[m].triangles)
            for (const msWord v : triangle.vertexIndices)
            {
                std::uint8_t& count = table.references[table.firstOfMesh[m] + v];
                // The count stops at 255, the most its byte can hold, instead of wrapping round to
                // 0.
                count = static_cast<std::uint8_t>(std::min(255, count + 1));
            }
    return table;
}

void WriteGeometry(ByteWriter& out, const HostModel& model, const VertexTable& table)
{
    out.U16(static_cast<std::uint16_t>(table.vertices));
    // Runs through all meshes without a reset, matching the order in which CountVertices laid out
    // the references.
    std::size_t at = 0;
    for (const HostMesh& mesh : model.meshes)
        for (const HostVertex& vertex : mesh.vertices)
        {
            out.U8(FileFlags(vertex.flags));
            out.Floats(vertex.position);
            // The cast to signed char makes a stored byte of FF read as -1, so it counts as no
            // bone and not as 255.
            out.S8(BoneOrNone(static_cast<signed char>(vertex.boneIndex), model.bones.size()));
            out.U8(table.references[at++]);
        }
    out.U16(static_cast<std::uint16_t>(table.triangles));
    for (std::size_t m = 0; m < model.meshes.size(); ++m)
    {
        const HostMesh& mesh = model.meshes[m];
        for (const HostTriangle& triangle : mesh.triangles)
        {
            out.U16(0);
            for (const msWord v : triangle.vertexIndices)
                out.U16(static_cast<std::uint16_t>(table.firstOfMesh[m] + v));
            // The file has no table of normals, so the normal of each corner is looked up and
            // written out in the triangle itself.
            for (const msWord n : triangle.normalIndices)
                out.Floats(mesh.normals[n]);
            // All three first coordinates come before the three second ones, so the pairs must not
            // be written corner by corner.
            for (const msWord v : triangle.vertexIndices)
                out.F32(mesh.vertices[v].texCoords[0]);
            for (const msWord v : triangle.vertexIndices)
                out.F32(mesh.vertices[v].texCoords[1]);
            out.U8(1);
            // The group is the mesh's index, which fits the byte because BuildMs3d allows at most
            // 255 meshes.
            out.U8(static_cast<std::uint8_t>(m));
        }
    }
}

void WriteGroups(ByteWriter& out, const HostModel& model, const Names& names)
{
    out.U16(static_cast<std::uint16_t>(model.meshes.size()));
    // Triangles were written mesh by mesh, so each group owns an unbroken run of indices. Groups
    // of 2 and 3 triangles list 0, 1 and then 2, 3, 4.
    std::size_t firstTriangle = 0;
    for (std::size_t m = 0; m < model.meshes.size(); ++m)
    {
        const HostMesh& mesh = model.meshes[m];
        out.U8(FileFlags(mesh.flags));
        out.Fixed(names.groups[m], kNameBytes);
        out.U16(static_cast<std::uint16_t>(mesh.triangles.size()));
        for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
            out.U16(static_cast<std::uint16_t>(firstTriangle + t));
        firstTriangle += mesh.triangles.size();
        // An index that names no material becomes -1, so the file never refers past its list of
        // materials.
        const bool known = mesh.materialIndex >= 0 &&
                           static_cast<std::size_t>(mesh.materialIndex) < model.materials.size();
        out.S8(known ? mesh.materialIndex : -1);
    }
}

// The model supplies the name, the diffuse colour and the texture; the other fields get the same
// fixed values in every material.
void WriteMaterials(ByteWriter& out, const HostModel& model, const Names& names)
{
    out.U16(static_cast<std::uint16_t>(model.materials.size()));
    for (std::size_t i = 0; i < model.materials.size(); ++i)
    {
        out.Fixed(names.materials[i], kNameBytes);
        out.Floats(std::array<float, 4>{0.2f, 0.2f, 0.2f, 1});
        out.Floats(model.materials[i].diffuse);
        out.Floats(std::array<float, 4>{0, 0, 0, 1});
        out.Floats(std::array<float, 4>{0, 0, 0, 1});
        out.F32(0);
        out.F32(1);
        out.S8(0);
        out.Fixed(names.textures[i], kPathBytes);
        out.Fixed("", kPathBytes);
    }
}

// Writes no count of its own: WriteJoints puts the number of keys ahead of the lists.
void WriteKeys(ByteWriter& out, const std::vector<HostKey>& keys)
{
    for (const HostKey& key : keys)
    {
        out.F32(key.frame / kFramesPerSecond);
        out.Floats(key.value);
    }
}

void WriteJoints(ByteWriter& out, const HostModel& model, const Names& names)
{
    out.F32(kFramesPerSecond);
    // The current frame is written in seconds but the total stays a number of frames: frame 60
    // goes out as 2.0.
    out.F32(static_cast<float>(model.frame) / kFramesPerSecond);
    out.S32(model.totalFrames);
    out.U16(static_cast<std::uint16_t>(model.bones.size()));
    for (std::size_t j = 0; j < model.bones.size(); ++j)
    {
        const HostBone& bone = model.bones[j];
        out.U8(FileFlags(bone.flags));
        out.Fixed(names.joints[j], kNameBytes);
        out.Fixed(names.parents[j], kNameBytes);
        out.Floats(bone.rotation);
        out.Floats(bone.position);
        // Both counts stand before both lists, rotation first each time. A reader needs them to
        // tell where one list ends and the next begins.
        out.U16(static_cast<std::uint16_t>(bone.rotationKeys.size()));
        out.U16(static_cast<std::uint16_t>(bone.positionKeys.size()));
        WriteKeys(out, bone.rotationKeys);
        WriteKeys(out, bone.positionKeys);
    }
}

void WriteExtraBlocks(ByteWriter& out, const HostModel& model)
{
    // Comments: none on groups, materials or joints; the model's own, without an index.
    out.S32(1);
    out.S32(0);
    out.S32(0);
    out.S32(0);
    // This is a flag for whether a comment follows. The length and the text are written only when
    // there is one, and the text has no closing zero because the length gives its end.
    out.S32(model.comment.empty() ? 0 : 1);
    if (!model.comment.empty())
    {
        out.S32(static_cast<std::int32_t>(model.comment.size()));
        out.Bytes(model.comment);
    }
    // The extended vertices, weights in hundredths and the extra word, as subversion 2.
    out.S32(2);
    // Stands in where a mesh has fewer extended entries than vertices. The block carries no count,
    // so every vertex of the file must have its record, in the order WriteGeometry used.
    const HostVertexEx plain;
    for (const HostMesh& mesh : model.meshes)
        for (std::size_t v = 0; v < mesh.vertices.size(); ++v)
        {
            const HostVertexEx& ex = v < mesh.vertexEx.size() ? mesh.vertexEx[v] : plain;
            // Indices that match no joint become -1, by the same rule as the bone in the main
            // vertex record.
            for (const int bone : ex.boneIndices)
                out.S8(BoneOrNone(bone, model.bones.size()));
            // Weights outside 0 to 100 are pulled to the nearer end, so 120 becomes 100 and -5
            // becomes 0, and the cast to a byte loses nothing.
            for (const int weight : ex.boneWeights)
                out.U8(static_cast<std::uint8_t>(std::clamp(weight, 0, 100)));
            // The import's 1 + index of the file vertex, which the export groups corners by.
            out.U32(ex.extra);
        }
    out.S32(1);
    // Three floats for each joint, the same for all of them; the number of joints was already
    // given in WriteJoints.
    for (std::size_t j = 0; j < model.bones.size(); ++j)
        out.Floats(std::array<float, 3>{1, 0.8f, 0});
    out.S32(1);
    out.F32(1);
    out.S32(0);
    out.F32(0.5f);
}

} // namespace

// Throws CExportError when a count is over its limit. The checks here and in CountVertices come
// before the first byte is written, so a refused model yields no partial result.
Ms3dBytes BuildMs3d(const HostModel& model, const std::vector<std::string>& textureFiles)
{
    CheckExportable(model);
    CheckJointsFinite(model);
    CheckCount(model.meshes.size(), kMaxGroups, "meshes");
    CheckCount(model.materials.size(), kMaxMaterials, "materials");
    CheckCount(model.bones.size(), kMaxJoints, "joints");
    // The two kinds of key have separate 16-bit counts, so the larger is tested and not their sum.
    // The joint's name goes into the message to show which one is too long.
    for (const HostBone& bone : model.bones)
        CheckCount(std::max(bone.positionKeys.size(), bone.rotationKeys.size()), kMaxKeys,
                   ("keys of a kind on the joint \"" + bone.name + "\"").c_str());
    // The model comment's length is a signed 32-bit count.
    CheckCount(model.comment.size(), 0x7FFFFFFF, "bytes of comment");
    const VertexTable table = CountVertices(model);
    const Names names = ShortNamesOf(model, textureFiles);

    Ms3dBytes result;
    // One warning stands for all shortened names and carries their number.
    if (names.changed != 0)
        result.warnings.push_back({WarningKind::NamesShortened, {}, 0, names.changed});
    // The writer fills result.bytes directly through a reference, so result must stay in place
    // until the last section is written.
    ByteWriter out(result.bytes);
    // The signature is ten characters without a closing zero, followed by the format version as a
    // 32-bit number.
    out.Bytes("MS3D000000");
    out.S32(4);
    WriteGeometry(out, model, table);
    WriteGroups(out, model, names);
    WriteMaterials(out, model, names);
    WriteJoints(out, model, names);
    WriteExtraBlocks(out, model);
    return result;
}
