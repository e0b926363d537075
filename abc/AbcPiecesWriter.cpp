/*
 * Turns a model into the bytes of a file. Write() computes the totals, plans the section chain and
 * hands it to WriteSections, which calls back into WriteRecords for the records of a known
 * section. The section writers share m_sink and m_totals, so both must be set before any of them
 * runs. They check the model as they go and report what the layout cannot hold through the sink's
 * Fail. WriteFile passes the finished bytes on to a file.
 */
#include "abc/AbcPiecesWriter.h"

#include "abc/AbcChainWriter.h"
#include "abc/AbcFileOutput.h"

#include <bit>

std::vector<std::uint8_t> CAbcPiecesWriter::Write()
{
    const CAbcPiecesModel& m = m_model;
    std::vector<std::uint8_t> bytes;
    CAbcByteSink sink(bytes);
    // The section writers reach the output through this pointer to a local, so they can be called
    // only from within Write().
    m_sink = &sink;
    // Needed before any section is written: the Header states these totals ahead of the records
    // they count, and Pieces repeats the weight total.
    m_totals = ComputePiecesTotals(m);

    // Most of a file is its node tracks and its vertices: room for them at once.
    std::uint64_t estimate =
        4096 + m_totals.triangles * 30 + m_totals.vertices * 28 + m_totals.weights * 20;
    for (const AbcPiecesAnimation& animation : m.m_animations)
        estimate += animation.transforms.size() * sizeof(AbcTransform) + animation.keys.size() * 8;
    for (const AbcKeptSection& section : m.m_keptSections)
        estimate += section.bytes.size() + 8 + section.name.text.Bytes().size();
    // Only a hint: a low estimate costs a reallocation, not correctness. The factors follow
    // WriteLod: a vertex has 28 bytes of its own (two 16-bit numbers, position and normal) and 20
    // per weight (node, offset and bias), so one with two weights takes 68.
    bytes.reserve(estimate);

    // AnimBindings stores no number of blocks, so a mismatch could not be seen from the section
    // itself. Equal sizes also let one test decide below whether ChildModels and AnimBindings are
    // needed.
    if (m.m_animBindings.size() != m.m_childModels.size())
        sink.Fail(CAbcWriteError::Kind::Inconsistent,
                  "the model holds " + std::to_string(m.m_animBindings.size()) +
                      " blocks of anim bindings for " + std::to_string(m.m_childModels.size()) +
                      " child models; every child model has one");
    using Id = CAbcPiecesModel::SectionId;
    // Marks the sections the file cannot do without. Header, Pieces and Nodes always count; the
    // others only when the model has records for them, since a reader accepts a missing section
    // whose count in the Header is 0.
    std::vector<bool> needed(Id::kSectionCount, false);
    needed[Id::kHeader] = needed[Id::kPieces] = needed[Id::kNodes] = true;
    needed[Id::kChildModels] = needed[Id::kAnimBindings] = !m.m_childModels.empty();
    needed[Id::kAnimation] = !m.m_animations.empty();
    needed[Id::kSockets] = !m.m_sockets.empty();
    // The kept sections give the order of the chain as it was loaded; a model made in code has
    // none and gets the usual order.
    const std::vector<AbcSectionToWrite> plan = PlanSections(
        sink, m.m_keptSections, {Id::kSectionCount, &CAbcPiecesModel::SectionName, needed});
    WriteSections(sink, plan, [this](int section) { WriteRecords(section); });
    m_sink = nullptr;
    return bytes;
}

// Write() has returned before the file is touched, so a model that fails a check does not reach
// the output.
void CAbcPiecesWriter::WriteFile(const std::string& path)
{
    WriteBytesToFile(Write(), path);
}

void CAbcPiecesWriter::WriteRecords(int section)
{
    using Id = CAbcPiecesModel::SectionId;
    // Set before dispatching, so that an error raised by a section writer can be placed in its
    // section.
    m_sink->SetSection(CAbcPiecesModel::SectionName(section));
    switch (section)
    {
    case Id::kHeader:
        return WriteHeader();
    case Id::kPieces:
        return WritePieces();
    case Id::kNodes:
        return WriteNodes();
    case Id::kChildModels:
        return WriteChildModels();
    case Id::kAnimation:
        return WriteAnimations();
    case Id::kSockets:
        return WriteSockets();
    case Id::kAnimBindings:
        return WriteAnimBindings();
    default:
        return;
    }
}

// The first piece speaks for all, and WritePiece holds each piece to it. If the first has 3 levels
// and the second 2, the Header gets 3 and the second piece is refused.
std::uint64_t CAbcPiecesWriter::LodCount() const
{
    // Every piece holds the Header's number of levels; without pieces the number stands as read.
    return m_model.m_pieces.empty() ? m_model.m_header.lodCount : m_model.m_pieces[0].lods.size();
}

// The counts come from the records and not from the numbers in m_header, so a model changed since
// loading still gets a Header that fits it. Their order is that of the fields in AbcPiecesHeader
// and must stay so.
void CAbcPiecesWriter::WriteHeader()
{
    CAbcByteSink& s = *m_sink;
    const CAbcPiecesModel& m = m_model;
    const AbcPiecesHeader& h = m.m_header;
    s.SetRecord("version");
    // Checked before the first byte goes out, as the version also decides which fields a piece
    // has.
    if (!CAbcPiecesModel::IsSupportedVersion(h.version))
        s.Fail(CAbcWriteError::Kind::OutsideLayout,
               "version " + std::to_string(h.version) + " has no known layout; 9 to 12 have");
    s.U32(h.version);
    s.SetRecord("counts");
    s.Count(m_totals.keyFrames, "keyframes");
    s.Count(m.m_animations.size(), "animations");
    s.Count(m.m_nodes.size(), "nodes");
    s.Count(m.m_pieces.size(), "pieces");
    s.Count(m.m_childModels.size(), "child models");
    s.Count(m_totals.triangles, "triangles");
    s.Count(m_totals.vertices, "vertices");
    s.Count(m_totals.weights, "vertex weights");
    s.Count(LodCount(), "levels of detail");
    s.Count(m.m_sockets.size(), "sockets");
    s.Count(m.m_weightSets.size(), "weight sets");
    s.Count(m_totals.strings, "distinct strings");
    s.Count(m_totals.stringBytes, "bytes of distinct strings");
    s.SetRecord("command string");
    s.Text(h.command, "command string");
    s.SetRecord("radius");
    s.F32(h.radius);
    s.SetRecord("level-of-detail distances");
    // The count and its values are separated: the reserved bytes lie between them.
    s.Count(h.lodDistances.size(), "level-of-detail distances");
    s.Raw(h.reserved.data(), h.reserved.size());
    s.Raw(h.lodDistances.data(), h.lodDistances.size() * sizeof(float));
}

void CAbcPiecesWriter::WritePieces()
{
    CAbcByteSink& s = *m_sink;
    s.SetRecord("counts");
    // The same total as in the Header, so the two places agree.
    s.Count(m_totals.weights, "vertex weights");
    s.Count(m_model.m_pieces.size(), "pieces");
    for (std::size_t p = 0; p < m_model.m_pieces.size(); ++p)
    {
        s.SetRecord("piece", p);
        WritePiece(m_model.m_pieces[p]);
    }
}

void CAbcPiecesWriter::WritePiece(const AbcPiecesPiece& piece)
{
    CAbcByteSink& s = *m_sink;
    s.U16(piece.textureIndex);
    s.F32(piece.specularPower);
    s.F32(piece.specularScale);
    // Version 9 has no field for this weight. Only exactly 1, the record's default, may be left
    // out; any other value would be lost without notice, so it is refused.
    if (m_model.m_header.version >= 10)
        s.F32(piece.lodWeight);
    else if (std::bit_cast<std::uint32_t>(piece.lodWeight) != std::bit_cast<std::uint32_t>(1.0f))
        s.Fail(CAbcWriteError::Kind::OutsideLayout,
               "the level-of-detail weight " + std::to_string(piece.lodWeight) +
                   " has no field before version 10, where every piece weighs 1");
    s.U16(piece.unknown);
    s.Text(piece.name, "piece name");
    const std::uint64_t levels = LodCount();
    if (piece.lods.size() != levels)
        s.Fail(CAbcWriteError::Kind::Inconsistent,
               "the piece holds " + std::to_string(piece.lods.size()) +
                   " levels of detail, but every piece of a file holds the same number, here " +
                   std::to_string(levels));
    for (std::size_t l = 0; l < piece.lods.size(); ++l)
    {
        s.SetPart("level of detail", l);
        WriteLod(piece.lods[l]);
    }
}

void CAbcPiecesWriter::WriteLod(const AbcPiecesLod& lod)
{
    CAbcByteSink& s = *m_sink;
    s.Count(lod.triangles.size(), "triangles");
    // Triangles precede vertices in the file, but their indices are checked against the vertices
    // of this same level. With 4 vertices, 0 to 3 are valid, and a level without vertices can have
    // no triangles.
    const std::size_t vertices = lod.vertices.size();
    for (std::size_t t = 0; t < lod.triangles.size(); ++t)
    {
        const AbcPiecesTriangle& triangle = lod.triangles[t];
        for (int corner = 0; corner < 3; ++corner)
        {
            if (triangle.vertexIndex[corner] >= vertices)
                s.Fail(CAbcWriteError::Kind::Inconsistent,
                       "corner " + std::to_string(corner) + " of triangle " + std::to_string(t) +
                           " names vertex " + std::to_string(triangle.vertexIndex[corner]) +
                           " of a level of " + std::to_string(vertices));
            s.UV(triangle.uv[corner]);
            s.U16(triangle.vertexIndex[corner]);
        }
    }
    s.Count(vertices, "vertices");
    for (std::size_t v = 0; v < vertices; ++v)
    {
        const AbcPiecesVertex& vertex = lod.vertices[v];
        // Must precede the loop over the weights: the array has kMaxWeights slots, and a larger
        // count would read past its end.
        if (vertex.weightCount == 0 || vertex.weightCount > AbcPiecesVertex::kMaxWeights)
            s.Fail(CAbcWriteError::Kind::OutsideLayout,
                   "vertex " + std::to_string(v) + " has " + std::to_string(vertex.weightCount) +
                       " weights; a vertex has 1 to " +
                       std::to_string(AbcPiecesVertex::kMaxWeights));
        s.U16(vertex.weightCount);
        s.U16(vertex.lodLink);
        // Writes only the slots in use, so the length of a vertex varies with its weightCount,
        // which has to come first.
        for (std::uint16_t w = 0; w < vertex.weightCount; ++w)
        {
            const AbcPiecesWeight& weight = vertex.weights[w];
            RequireNode(weight.node, "a weight of a vertex");
            s.U32(weight.node);
            s.Vector(weight.offset);
            s.F32(weight.bias);
        }
        s.Vector(vertex.position);
        s.Vector(vertex.normal);
    }
}

// Accepts 0 up to the number of nodes less one, whatever the nodes' own index fields say. Callers
// ask before writing the number.
void CAbcPiecesWriter::RequireNode(std::uint32_t node, const char* what)
{
    if (node >= m_model.m_nodes.size())
        m_sink->Fail(CAbcWriteError::Kind::Inconsistent,
                     std::string(what) + " names node " + std::to_string(node) +
                         ", but the model has " + std::to_string(m_model.m_nodes.size()));
}

// Guards arrays that are written without a count of their own, where the reader derives the length
// from other counts; hence an exact match, not a minimum.
void CAbcPiecesWriter::RequireTransforms(std::uint64_t count, std::uint64_t expected,
                                         const char* what)
{
    if (count != expected)
        m_sink->Fail(CAbcWriteError::Kind::Inconsistent,
                     "the model holds " + std::to_string(count) + " " + what + " where " +
                         std::to_string(expected) + " belong");
}
