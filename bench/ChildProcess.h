// Runs a program as a child process and keeps what it wrote to its standard output.
#ifndef VORNICK_BENCH_CHILDPROCESS_H
#define VORNICK_BENCH_CHILDPROCESS_H

#include <string>
#include <vector>

namespace bench
{

struct ChildRun
{
    bool exitedWithZero = false;
    std::string output;
};

// Starts `program` with `arguments` and waits for it. Throws when it cannot be started.
ChildRun RunChild(const std::string& program, const std::vector<std::string>& arguments);

} // namespace bench

#endif
