#include "e2e/shell.h"

#include <array>
#include <cstdio>
#include <stdexcept>

namespace zelkora::testing {

std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string shellOutput(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run: " + command);
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), n);
    ::pclose(pipe);
    return output;
}

CommandRun runCommand(const std::string& command, int seconds) {
    CommandRun run;
    run.output = shellOutput("timeout -s KILL " + std::to_string(seconds) + " sh -c " +
                             shellQuoted(command) + " 2>&1; echo \"status $?\"");
    const std::size_t at = run.output.rfind("status ");
    if (at == std::string::npos) return run;
    run.status = std::stoi(run.output.substr(at + 7));
    run.output.resize(at);
    return run;
}

} // namespace zelkora::testing
