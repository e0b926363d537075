/*
 * Passes each block through global operator new and delete and reports its size to the calling
 * thread's observer, if one is set.
 */
#include "abc/AbcAllocation.h"

namespace abc
{
namespace
{
thread_local AllocationObserver* t_observer = nullptr;
}

AllocationObserver* SetAllocationObserver(AllocationObserver* observer)
{
    AllocationObserver* previous = t_observer;
    t_observer = observer;
    return previous;
}

void* Allocate(std::size_t bytes)
{
    void* block = ::operator new(bytes);
    // Reached only once operator new has returned, so an allocation that throws is not reported.
    if (t_observer)
        t_observer->Allocated(bytes);
    return block;
}

void Release(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return;
    if (t_observer)
        t_observer->Released(bytes);
    ::operator delete(block);
}

} // namespace abc
