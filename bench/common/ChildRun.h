#pragma once
// Runs this benchmark program again as a child process ("<self> --run <args…>") so that each
// measurement gets a fresh process and its own peak memory. The child prints its figures on
// one line of standard output; the parent reads that line and the child's peak resident size.

#include <string>
#include <vector>

namespace bench {

struct ChildRun {
    bool ok = false;    // the child exited with 0 and printed something
    std::string output; // the child's first line of standard output (at most 127 bytes)
    double peakMb = 0;  // the child's peak resident set size
};

ChildRun runChild(const char* self, const std::vector<std::string>& args);

} // namespace bench
