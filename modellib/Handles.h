// The opaque handles of the C functions are the addresses of the plain structs of HostModel.h;
// these turn one into the other in both directions.
#ifndef VORNICK_MODELLIB_HANDLES_H
#define VORNICK_MODELLIB_HANDLES_H

#include "modellib/HostModel.h"

#include <cstddef>
#include <type_traits>

template <class Handle> struct HostOf;
template <> struct HostOf<msModel>
{
    using type = HostModel;
};
template <> struct HostOf<msMesh>
{
    using type = HostMesh;
};
template <> struct HostOf<msMaterial>
{
    using type = HostMaterial;
};
template <> struct HostOf<msVertex>
{
    using type = HostVertex;
};
template <> struct HostOf<msTriangle>
{
    using type = HostTriangle;
};

template <> struct HostOf<msBone>
{
    using type = HostBone;
};
template <> struct HostOf<msVertexEx>
{
    using type = HostVertexEx;
};

// A key is handed out as the public struct of the same layout.
template <> struct HostOf<msPositionKey>
{
    using type = HostKey;
};
template <> struct HostOf<msRotationKey>
{
    using type = HostKey;
};
static_assert(sizeof(HostKey) == sizeof(msPositionKey) && sizeof(HostKey) == sizeof(msRotationKey));
static_assert(offsetof(HostKey, value) == offsetof(msPositionKey, Position));

// A const handle gives a const struct; a null handle gives null.
template <class Handle> auto* FromHandle(Handle* handle)
{
    using Host = typename HostOf<std::remove_const_t<Handle>>::type;
    using Result = std::conditional_t<std::is_const_v<Handle>, const Host, Host>;
    return reinterpret_cast<Result*>(handle);
}

template <class Handle> Handle* ToHandle(typename HostOf<Handle>::type* host)
{
    return reinterpret_cast<Handle*>(host);
}

#endif
