// The Animation, Sockets and AnimBindings sections of the later versions.
#include "abc/AbcLaterModel.h"
#include "abc/AbcRecordReader.h"

namespace
{

// Dimensions, name length, the unknown u32, the interpolation time and the key count.
constexpr std::uint64_t kMinLaterAnimationBytes = 12 + 2 + 4 + 4 + 4;
// A key's time and the length of its command string.
constexpr std::uint64_t kMinKeyBytes = 6;
constexpr std::uint64_t kMinSocketBytes = 4 + 2 + 16 + 12;
constexpr std::uint64_t kMinBindingBytes = 2 + 24;

} // namespace

void AbcLaterModel::ReadAnimations(AbcCursor& f)
{
    if (!BeginSection(f, kAnimation, m_header.animationCount))
        return;
    f.SetRecord("animation count");
    const std::uint32_t count = f.U32();
    RequireHeaderCount(f, "animations", count, m_header.animationCount);
    f.RequireRecords(count, kMinLaterAnimationBytes, "animations");
    m_animations.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        f.SetRecord("animation", i);
        ReadAnimation(f, m_animations[i]);
    }
    EndSection(f, kAnimation);
}

void AbcLaterModel::ReadAnimation(AbcCursor& f, AbcLaterAnimation& animation)
{
    ReadVector(f, animation.dims);
    ReadString(f, animation.name);
    animation.unknown = f.U32();
    animation.interpolationMs = f.U32();
    const std::uint32_t keys = f.U32();
    // Every key takes a transform in the track of every node besides its own fields.
    const std::uint64_t nodes = m_header.nodeCount;
    f.RequireRecords(keys, kMinKeyBytes + nodes * kTransformBytes, "keys");
    animation.keys.resize(keys);
    for (std::uint32_t k = 0; k < keys; ++k)
    {
        f.SetPart("key", k);
        animation.keys[k].timeMs = f.U32();
        ReadString(f, animation.keys[k].command);
    }

    f.SetPart("node tracks");
    f.RequireRecords(nodes * keys, kTransformBytes, "node transforms");
    // The tracks are most of a file, and their records are laid out in memory as in the file: one
    // copy takes them all.
    if (keys == 0)
        return;
    animation.transforms.resize(nodes * keys);
    f.Take(animation.transforms.data(), nodes * keys * kTransformBytes);
}

void AbcLaterModel::ReadSockets(AbcCursor& f)
{
    if (!BeginSection(f, kSockets, m_header.socketCount))
        return;
    f.SetRecord("socket count");
    const std::uint32_t count = f.U32();
    RequireHeaderCount(f, "sockets", count, m_header.socketCount);
    f.RequireRecords(count, kMinSocketBytes, "sockets");
    m_sockets.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        f.SetRecord("socket", i);
        AbcLaterSocket& socket = m_sockets[i];
        const std::uint64_t nodeOffset = f.Position();
        socket.node = f.U32();
        RequireNode(f, socket.node, nodeOffset);
        ReadString(f, socket.name);
        ReadQuaternion(f, socket.rotation);
        ReadVector(f, socket.position);
    }
    EndSection(f, kSockets);
}

void AbcLaterModel::ReadAnimBindings(AbcCursor& f)
{
    // One block per child model; the ChildModels section has given their number.
    const std::uint64_t blocks = m_childModels.size();
    if (!BeginSection(f, kAnimBindings, blocks))
        return;
    f.SetRecord("binding blocks");
    f.RequireRecords(blocks, 4, "binding blocks");
    m_animBindings.resize(blocks);
    for (std::uint64_t b = 0; b < blocks; ++b)
    {
        f.SetRecord("binding block", b);
        const std::uint32_t count = f.U32();
        f.RequireRecords(count, kMinBindingBytes, "anim bindings");
        abc::Array<AbcLaterAnimBinding>& block = m_animBindings[b];
        block.resize(count);
        for (std::uint32_t i = 0; i < count; ++i)
        {
            f.SetPart("binding", i);
            ReadString(f, block[i].animation);
            ReadVector(f, block[i].dims);
            ReadVector(f, block[i].translation);
        }
    }
    EndSection(f, kAnimBindings);
}
