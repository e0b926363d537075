/*
 * Loads a multi-section model in two passes: one walk of the section chain notes where each known
 * section lies, then the section readers run in a fixed order, whatever order the chain has. Each
 * reader is framed by BeginSection, which finds the body through m_places, and EndSection, which
 * checks that the records filled it exactly. The Header's counts drive the later readers, so it is
 * read first. Any exception empties the model again, except for the chain walk.
 */
#include "abc/AbcPiecesModel.h"

#include "abc/AbcCountedRecords.h"
#include "abc/AbcKeptSections.h"
#include "abc/AbcRecordReader.h"
#include "abc/AbcSectionChain.h"

#include <iterator>
#include <vector>

namespace
{

// Indexed by SectionId, so the order here must match that enum.
const char* const kSectionNames[] = {"Header",    "Pieces",  "Nodes",       "ChildModels",
                                     "Animation", "Sockets", "AnimBindings"};
const std::vector<const char*> kSectionList(std::begin(kSectionNames), std::end(kSectionNames));

} // namespace

void CAbcPiecesModel::Serialize(CArchive& archive)
{
    if (!archive.IsLoading())
        return;
    CAbcCursor f(*archive.GetFile());
    Load(f);
}

// The order of the readers matters: ReadAnimations sizes its tracks by the Header's node count,
// and ReadAnimBindings expects one block per child model already read.
void CAbcPiecesModel::Load(CAbcCursor& f)
{
    Reset();
    try
    {
        ScanSections(f);
        ReadHeader(f);
        ReadPieces(f);
        ReadNodes(f);
        ReadChildModels(f);
        ReadAnimations(f);
        ReadSockets(f);
        ReadAnimBindings(f);
        // Comes last because it seeks through the file again and needs the places of all sections.
        KeepChain(f);
    }
    catch (...)
    {
        // The walk of the chain stays, so that a report can show how far it got.
        AbcSectionChain walked = std::move(m_sectionChain);
        Reset();
        // Put back after Reset, which clears the chain along with everything else.
        m_sectionChain = std::move(walked);
        throw;
    }
}

void CAbcPiecesModel::Reset()
{
    m_header = {};
    m_piecesWeightCount = 0;
    m_pieces = {};
    m_nodes = {};
    m_weightSets = {};
    m_childModels = {};
    m_animations = {};
    m_sockets = {};
    m_animBindings = {};
    m_keptSections = {};
    for (SectionPlace& place : m_places)
        place = {};
    m_sectionChain = {};
}

// Ids outside the enum, such as -1 or kSectionCount, give null.
const char* CAbcPiecesModel::SectionName(int id)
{
    return id >= 0 && id < kSectionCount ? kSectionNames[id] : nullptr;
}

// EndSection holds the records to the section's end, so that end serves as the records' end and no
// trailing bytes are kept for a section listed here.
void CAbcPiecesModel::KeepChain(CAbcCursor& f)
{
    std::vector<AbcReadSection> read;
    for (int i = 0; i < kSectionCount; ++i)
        if (m_places[i].found)
            read.push_back({m_places[i].header, i, m_places[i].end});
    m_keptSections = KeepSections(f, m_sectionChain.sections, read);
}

void CAbcPiecesModel::ScanSections(CAbcCursor& f)
{
    m_sectionChain = {};
    std::vector<AbcChainSection>& sections = m_sectionChain.sections;
    try
    {
        WalkSectionChain(
            f,
            [&](const AbcSectionHeader& header, std::uint64_t offset)
            {
                sections.push_back({std::string(header.name.text.Bytes()), offset, header.next});
                for (int i = 0; i < kSectionCount; ++i)
                {
                    if (!SectionNameEquals(header.name.text, kSectionNames[i]))
                        continue;
                    // The last section runs to the end of the file.
                    const std::uint64_t end =
                        header.next == -1 ? f.Size() : static_cast<std::uint32_t>(header.next);
                    // A repeated name overwrites the earlier place, so the last such section in
                    // the chain is the one read; KeepChain then treats the earlier one as unread
                    // and its bytes are kept.
                    m_places[i] = {true, offset, end};
                    break;
                }
            });
    }
    catch (...)
    {
        // The sections met before the fault keep their verdicts, for a report on the file.
        JudgeSections(sections, kSectionList);
        throw;
    }
    // Reached only when the walk did not throw.
    m_sectionChain.reachedEnd = true;
    JudgeSections(sections, kSectionList);
}

bool CAbcPiecesModel::BeginSection(CAbcCursor& f, SectionId id, std::uint64_t announced)
{
    const SectionPlace& place = m_places[id];
    f.SetSection(kSectionNames[id]);
    f.SetRecord("section header");
    if (!place.found)
    {
        if (announced == 0)
            return false;
        std::string problem = std::string("the file has no ") + kSectionNames[id] + " section";
        // kRequired is a marker and not a count, so the message leaves it out.
        if (announced != kRequired)
            problem +=
                ", though its Header announces " + std::to_string(announced) + " of its records";
        f.FailAt(0, problem + " in the chain that begins at offset 0");
    }
    // The header was parsed during the scan; reading it again moves the cursor past it to the
    // first byte of the body.
    f.Seek(place.header);
    AbcSectionHeader header;
    ReadSectionHeader(f, header);
    return true;
}

// Both a shortfall and an overrun fail: with a section end of 500, records that stop at 496 or at
// 504 are refused.
void CAbcPiecesModel::EndSection(CAbcCursor& f, SectionId id)
{
    const std::uint64_t end = m_places[id].end;
    f.SetRecord("end of section");
    if (f.Position() != end)
        f.Fail("the records end at offset " + std::to_string(f.Position()) +
               ", but the section runs to offset " + std::to_string(end));
}

// Valid indices run from 0 to nodeCount - 1, so with 5 nodes 4 passes and 5 fails. The caller
// passes the offset of the index itself, as the cursor has already moved past it.
void CAbcPiecesModel::RequireNode(CAbcCursor& f, std::uint32_t node, std::uint64_t offset)
{
    if (node >= m_header.nodeCount)
        f.FailAt(offset, "node " + std::to_string(node) + " is named at offset " +
                             std::to_string(offset) + ", but the model has only " +
                             std::to_string(m_header.nodeCount) + " nodes");
}

void CAbcPiecesModel::ReadHeader(CAbcCursor& f)
{
    // Pieces needs the counts of the Header; a file of this family has both.
    BeginSection(f, kHeader, kRequired);
    f.SetRecord("version");
    m_header.version = f.U32();
    // Checked before any count is read, since the layout of what follows depends on it. Thrown
    // directly to carry its own kind; the cursor is 4 bytes past the version, hence the
    // subtraction.
    if (!IsSupportedVersion(m_header.version))
        throw CAbcFileError("",
                            "ABC version " + std::to_string(m_header.version) + " is not supported",
                            f.Position() - 4, CAbcFileError::Kind::UnsupportedVersion);
    f.SetRecord("counts");
    AbcPiecesHeader& h = m_header;
    // The list is in file order, 13 counts in 52 bytes; moving an entry would put values into the
    // wrong fields.
    for (std::uint32_t* count :
         {&h.keyFrameCount, &h.animationCount, &h.nodeCount, &h.pieceCount, &h.childModelCount,
          &h.triangleCount, &h.vertexCount, &h.weightCount, &h.lodCount, &h.socketCount,
          &h.weightSetCount, &h.stringCount, &h.stringLengths})
        *count = f.U32();
    f.SetRecord("command string");
    ReadString(f, h.command);
    f.SetRecord("radius");
    h.radius = f.F32();
    f.SetRecord("level-of-detail distances");
    // The count stands before the reserved bytes and the distances after them, so it is held until
    // those bytes are taken.
    const std::uint32_t distances = f.U32();
    f.Take(h.reserved.data(), h.reserved.size());
    ReadCountedRecords(f, distances, {.what = "level-of-detail distances", .leastBytes = 4},
                       h.lodDistances, [&](float& distance) { distance = f.F32(); });
    EndSection(f, kHeader);
}
