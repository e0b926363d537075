// Watches every heap allocation the calling thread makes while a meter runs: the test executable
// replaces the global operator new and delete, so the loader's arrays, the texts' buffers and the
// host model's growth are all seen.
#ifndef VORNICK_TESTS_HOSTILE_ALLOCATIONMETER_H
#define VORNICK_TESTS_HOSTILE_ALLOCATIONMETER_H

#include <cstddef>

class CAllocationMeter
{
public:
    CAllocationMeter();
    ~CAllocationMeter();
    CAllocationMeter(const CAllocationMeter&) = delete;
    CAllocationMeter& operator=(const CAllocationMeter&) = delete;

    // The most bytes held at once since the meter started, beyond what was held when it started.
    std::size_t PeakBytes() const;
    // The largest single request since the meter started.
    std::size_t LargestRequest() const;
};

#endif
