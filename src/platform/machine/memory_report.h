// What this machine can tell about its memory, for the hidden memory test.
// Read from the operating system directly; no command interpreter is run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelkora {

struct MemoryFigures {
    std::int64_t stringSpace = 0; // bytes the heap can still grow by (free address space)
    std::int64_t arraySpace = 0;  // bytes of free memory on the machine
    std::int64_t stackSpace = 0;  // bytes left on the stack of the process
};

MemoryFigures memoryFigures();
// A short report of the machine's memory, one ASCII line each.
std::vector<std::string> memoryReportLines();

} // namespace zelkora
