#include "platform/machine/memory_report.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace zelkora {
namespace {

std::int64_t meminfoValue(const char* key) {
    std::ifstream in("/proc/meminfo");
    std::string name;
    std::int64_t kib = 0;
    std::string unit;
    while (in >> name >> kib) {
        std::getline(in, unit);
        if (name == key) return kib * 1024;
    }
    return 0;
}

std::int64_t residentBytes() {
    std::ifstream in("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    in >> size >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

std::int64_t stackLeft() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
    // Stack in use: from the start of the stack, found in /proc/self/maps, to here.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    char here = 0;
    auto addr = reinterpret_cast<std::uintptr_t>(&here);
    while (std::getline(maps, line)) {
        if (line.find("[stack]") == std::string::npos) continue;
        unsigned long low = 0, high = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx", &low, &high) == 2 && addr <= high)
            return static_cast<std::int64_t>(limit.rlim_cur) -
                   static_cast<std::int64_t>(high - addr);
    }
    return static_cast<std::int64_t>(limit.rlim_cur);
}

} // namespace

MemoryFigures memoryFigures() {
    MemoryFigures f;
    rlimit as{};
    std::int64_t available = meminfoValue("MemAvailable:");
    if (::getrlimit(RLIMIT_AS, &as) == 0 && as.rlim_cur != RLIM_INFINITY)
        f.stringSpace = static_cast<std::int64_t>(as.rlim_cur) - residentBytes();
    else
        f.stringSpace = available;
    f.arraySpace = meminfoValue("MemFree:");
    f.stackSpace = stackLeft();
    return f;
}

std::vector<std::string> memoryReportLines() {
    auto kib = [](std::int64_t bytes) { return std::to_string(bytes / 1024) + " KB"; };
    std::vector<std::string> lines;
    lines.push_back("Memory Type        Total");
    lines.push_back("-----------  ------------");
    lines.push_back("Physical     " + kib(meminfoValue("MemTotal:")));
    lines.push_back("Available    " + kib(meminfoValue("MemAvailable:")));
    lines.push_back("Swap free    " + kib(meminfoValue("SwapFree:")));
    lines.push_back("This program " + kib(residentBytes()));
    return lines;
}

} // namespace zelkora
