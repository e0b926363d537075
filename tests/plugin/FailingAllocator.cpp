#include "tests/plugin/FailingAllocator.h"

#include <cstdlib>
#include <new>

namespace
{

struct Plan
{
    bool armed = false;
    std::size_t count = 0;
    std::size_t failAt = 0;
    bool failed = false;
};

thread_local Plan t_plan;

// Null when this allocation is the one to fail.
void* Allocate(std::size_t size)
{
    if (t_plan.armed && ++t_plan.count == t_plan.failAt)
    {
        t_plan.failed = true;
        return nullptr;
    }
    return std::malloc(size ? size : 1);
}

} // namespace

// The replacements must be visible to the shared libraries and the module loaded into this
// program, or their allocations would bypass them (and, under the sanitizers, be freed by the
// sanitizer's own operator delete).
#define VORNICK_REPLACEMENT __attribute__((visibility("default")))

VORNICK_REPLACEMENT void* operator new(std::size_t size)
{
    if (void* memory = Allocate(size))
        return memory;
    throw std::bad_alloc();
}

VORNICK_REPLACEMENT void* operator new[](std::size_t size)
{
    return operator new(size);
}

VORNICK_REPLACEMENT void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

VORNICK_REPLACEMENT void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

VORNICK_REPLACEMENT void operator delete(void* memory) noexcept
{
    std::free(memory);
}

VORNICK_REPLACEMENT void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

VORNICK_REPLACEMENT void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

VORNICK_REPLACEMENT void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace plugintest
{

CFailingAllocator::CFailingAllocator(std::size_t failAt)
{
    t_plan = Plan{true, 0, failAt, false};
}

CFailingAllocator::~CFailingAllocator()
{
    t_plan.armed = false;
}

std::size_t CFailingAllocator::Count() const
{
    return t_plan.count;
}

bool CFailingAllocator::Failed() const
{
    return t_plan.failed;
}

} // namespace plugintest
