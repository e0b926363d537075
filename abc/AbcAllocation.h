// The one path through which the loader allocates its arrays, so that a test can watch every
// byte a load takes, and the owning array type built on it.
#ifndef VORNICK_ABC_ABCALLOCATION_H
#define VORNICK_ABC_ABCALLOCATION_H

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace abc
{

// Called with the size of every allocation and release made by the calling thread's loads.
struct AllocationObserver
{
    virtual void Allocated(std::size_t bytes) = 0;
    virtual void Released(std::size_t bytes) = 0;

protected:
    ~AllocationObserver() = default;
};

// Installs `observer` for the calling thread (null removes it); returns the one it replaces.
AllocationObserver* SetAllocationObserver(AllocationObserver* observer);

void* Allocate(std::size_t bytes);
void Release(void* block, std::size_t bytes) noexcept;

// Records that a load sizes only to overwrite at once with the file's bytes: an array of them
// grows without zeroing its new elements first, which for the animation tracks, most of a file,
// would be a whole pass over memory for nothing.
template <class T> inline constexpr bool kFilledByRead = false;

template <class T> struct Allocator
{
    using value_type = T;
    Allocator() = default;
    template <class U> Allocator(const Allocator<U>&) {}
    T* allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T*>(Allocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept { Release(block, count * sizeof(T)); }
    template <class U, class... Args> void construct(U* place, Args&&... args)
    {
        if constexpr (sizeof...(Args) == 0 && kFilledByRead<U>)
        {
            static_assert(std::is_trivially_copyable_v<U> && std::is_trivially_destructible_v<U>,
                          "only records that the file's bytes can make are left unwritten");
            // Storage of bytes begins the record's life without writing it.
            ::new (static_cast<void*>(place)) unsigned char[sizeof(U)];
        }
        else
            ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
    template <class U> bool operator==(const Allocator<U>&) const { return true; }
};

// An array of the loaded model: sized once with the count read just before it.
template <class T> using Array = std::vector<T, Allocator<T>>;

} // namespace abc

#endif
