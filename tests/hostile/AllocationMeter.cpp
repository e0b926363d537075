/*
 * Replaces the global operator new and delete and keeps a tally of heap use for each thread. Every
 * form ends in Take or Give, which count only while a meter runs. The meter object holds no
 * figures itself: starting one clears its thread's tally, so meters on one thread must not
 * overlap, and results must be read on the thread that started them.
 */
#include "tests/hostile/AllocationMeter.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace
{

// Blocks are sized by the allocator itself on release, so a block taken before a meter started,
// or by a library outside this executable, is released just as soundly.
struct Tally
{
    // Signed, because releasing a block taken before the meter started brings it below zero.
    long long live = 0;
    long long peak = 0;
    std::size_t largest = 0;
    bool running = false;
};
thread_local Tally t_tally;

void* Take(std::size_t bytes)
{
    // malloc may return null for zero bytes, which would be mistaken for a lack of memory.
    void* block = std::malloc(bytes ? bytes : 1);
    if (!block)
        throw std::bad_alloc();
    if (t_tally.running)
    {
        // Live and peak count the usable size, which Give can ask for again; the largest request
        // counts the bytes asked for.
        t_tally.live += static_cast<long long>(malloc_usable_size(block));
        if (t_tally.live > t_tally.peak)
            t_tally.peak = t_tally.live;
        if (bytes > t_tally.largest)
            t_tally.largest = bytes;
    }
    return block;
}

void Give(void* block) noexcept
{
    if (!block)
        return;
    // The size must be read before the block is freed.
    if (t_tally.running)
        t_tally.live -= static_cast<long long>(malloc_usable_size(block));
    std::free(block);
}

} // namespace

#define VORNICK_REPLACEMENT __attribute__((visibility("default")))

VORNICK_REPLACEMENT void* operator new(std::size_t bytes)
{
    return Take(bytes);
}
VORNICK_REPLACEMENT void* operator new[](std::size_t bytes)
{
    return Take(bytes);
}
VORNICK_REPLACEMENT void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept
{
    try
    {
        return Take(bytes);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
VORNICK_REPLACEMENT void* operator new[](std::size_t bytes, const std::nothrow_t& tag) noexcept
{
    return operator new(bytes, tag);
}
VORNICK_REPLACEMENT void operator delete(void* block) noexcept
{
    Give(block);
}
VORNICK_REPLACEMENT void operator delete[](void* block) noexcept
{
    Give(block);
}
VORNICK_REPLACEMENT void operator delete(void* block, std::size_t) noexcept
{
    Give(block);
}
VORNICK_REPLACEMENT void operator delete[](void* block, std::size_t) noexcept
{
    Give(block);
}

CAllocationMeter::CAllocationMeter()
{
    t_tally = Tally{};
    t_tally.running = true;
}

CAllocationMeter::~CAllocationMeter()
{
    t_tally.running = false;
}

std::size_t CAllocationMeter::PeakBytes() const
{
    return static_cast<std::size_t>(t_tally.peak);
}

std::size_t CAllocationMeter::LargestRequest() const
{
    return t_tally.largest;
}
