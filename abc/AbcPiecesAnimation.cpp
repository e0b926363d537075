// The Animation, Sockets and AnimBindings sections of the later versions.
#include "abc/AbcCountedRecords.h"
#include "abc/AbcPiecesModel.h"
#include "abc/AbcRecordReader.h"

namespace
{

// Dimensions, name length, the unknown u32, the interpolation time and the key count.
constexpr std::uint64_t kMinPiecesAnimationBytes = 12 + 2 + 4 + 4 + 4;
// A key's time and the length of its command string.
constexpr std::uint64_t kMinKeyBytes = 6;
constexpr std::uint64_t kMinSocketBytes = 4 + 2 + 16 + 12;
constexpr std::uint64_t kMinBindingBytes = 2 + 24;

} // namespace

void CAbcPiecesModel::ReadAnimations(CAbcCursor& f)
{
    if (!BeginSection(f, kAnimation, m_header.animationCount))
        return;
    ReadAnnouncedRecords(
        f, "animation count", m_header.animationCount,
        {.what = "animations", .leastBytes = kMinPiecesAnimationBytes, .record = "animation"},
        m_animations, [&](AbcPiecesAnimation& animation) { ReadAnimation(f, animation); });
    EndSection(f, kAnimation);
}

void CAbcPiecesModel::ReadAnimation(CAbcCursor& f, AbcPiecesAnimation& animation)
{
    ReadVector(f, animation.dims);
    ReadString(f, animation.name);
    animation.unknown = f.U32();
    animation.interpolationMs = f.U32();
    const std::uint32_t keys = f.U32();
    // Every key takes a transform in the track of every node besides its own fields.
    const std::uint64_t nodes = m_header.nodeCount;
    ReadCountedRecords(
        f, keys,
        {.what = "keys", .leastBytes = kMinKeyBytes + nodes * kTransformBytes, .part = "key"},
        animation.keys,
        [&](AbcPiecesKey& key)
        {
            key.timeMs = f.U32();
            ReadString(f, key.command);
        });

    f.SetPart("node tracks");
    f.RequireRecords(nodes * keys, kTransformBytes, "node transforms");
    // The tracks are most of a file, and their records are laid out in memory as in the file: one
    // copy takes them all.
    if (keys == 0)
        return;
    animation.transforms.resize(nodes * keys);
    f.Take(animation.transforms.data(), nodes * keys * kTransformBytes);
}

void CAbcPiecesModel::ReadSockets(CAbcCursor& f)
{
    if (!BeginSection(f, kSockets, m_header.socketCount))
        return;
    ReadAnnouncedRecords(f, "socket count", m_header.socketCount,
                         {.what = "sockets", .leastBytes = kMinSocketBytes, .record = "socket"},
                         m_sockets,
                         [&](AbcPiecesSocket& socket)
                         {
                             const std::uint64_t nodeOffset = f.Position();
                             socket.node = f.U32();
                             RequireNode(f, socket.node, nodeOffset);
                             ReadString(f, socket.name);
                             ReadQuaternion(f, socket.rotation);
                             ReadVector(f, socket.position);
                         });
    EndSection(f, kSockets);
}

void CAbcPiecesModel::ReadAnimBindings(CAbcCursor& f)
{
    // One block per child model; the ChildModels section has given their number.
    const std::uint64_t blocks = m_childModels.size();
    if (!BeginSection(f, kAnimBindings, blocks))
        return;
    f.SetRecord("binding blocks");
    auto readBinding = [&](AbcPiecesAnimBinding& binding)
    {
        ReadString(f, binding.animation);
        ReadVector(f, binding.dims);
        ReadVector(f, binding.translation);
    };
    ReadCountedRecords(
        f, blocks, {.what = "binding blocks", .leastBytes = 4, .record = "binding block"},
        m_animBindings,
        [&](abc::Array<AbcPiecesAnimBinding>& block)
        {
            ReadCountedRecords(
                f, f.U32(),
                {.what = "anim bindings", .leastBytes = kMinBindingBytes, .part = "binding"}, block,
                readBinding);
        });
    EndSection(f, kAnimBindings);
}
