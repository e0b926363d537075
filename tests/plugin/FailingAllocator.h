// Makes one chosen heap allocation of the calling thread fail: this test program replaces the
// global operator new, and the plug-in module, loaded into it, allocates through it too.
#ifndef VORNICK_TESTS_PLUGIN_FAILINGALLOCATOR_H
#define VORNICK_TESTS_PLUGIN_FAILINGALLOCATOR_H

#include <cstddef>

namespace plugintest
{

// While it lives, counts the thread's allocations and fails the one numbered `failAt` (from 1;
// 0 fails none).
class CFailingAllocator
{
public:
    explicit CFailingAllocator(std::size_t failAt);
    ~CFailingAllocator();
    CFailingAllocator(const CFailingAllocator&) = delete;
    CFailingAllocator& operator=(const CFailingAllocator&) = delete;

    std::size_t Count() const;
    bool Failed() const;
};

} // namespace plugintest

#endif
