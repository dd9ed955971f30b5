#include "e2e/virtual_display.h"

#include "e2e/shell.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zelkora::testing {
namespace {

using namespace std::chrono_literals;

// Xvfb writes the display number it chose to this descriptor once it takes
// connections.
constexpr std::chrono::milliseconds startWait = 20s;

std::string readDisplayNumber(int fd) {
    std::string number;
    auto deadline = std::chrono::steady_clock::now() + startWait;
    while (number.find('\n') == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return {};
        pollfd p{fd, POLLIN, 0};
        int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return {};
        char buffer[16];
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) return {};
        number.append(buffer, static_cast<std::size_t>(got));
    }
    return number.substr(0, number.find('\n'));
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(10ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

} // namespace

VirtualDisplay::VirtualDisplay(const std::string& screen) {
    int fds[2];
    if (::pipe(fds) != 0) {
        failure_ = "cannot make a pipe for Xvfb";
        return;
    }
    std::string fd = std::to_string(fds[1]);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        int quiet = ::open("/dev/null", O_RDWR);
        ::dup2(quiet, STDIN_FILENO);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                 "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        failure_ = "cannot start Xvfb";
        return;
    }
    std::string number = readDisplayNumber(fds[0]);
    ::close(fds[0]);
    if (number.empty()) {
        stop(pid);
        failure_ = "Xvfb could not be started (is the xvfb package installed?)";
        return;
    }
    pid_ = pid;
    name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    stop(pid_);
}

std::string VirtualDisplay::run(const std::string& command) const {
    return shellOutput("DISPLAY=" + name_ + " " + command);
}

DisplayProgram::DisplayProgram(const VirtualDisplay& display,
                               const std::vector<std::string>& arguments,
                               const std::filesystem::path& directory)
    : outputFile_(directory / ".program-output") {
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The environment of the test without any display but this one.
    std::vector<std::string> environment{
        "DISPLAY=" + display.name(),
        "LSAN_OPTIONS=suppressions=" +
            (std::filesystem::path(__FILE__).parent_path() / "leak_suppressions.txt").string()};
    for (char** e = environ; *e; ++e) {
        std::string_view entry(*e);
        if (!entry.starts_with("DISPLAY=") && !entry.starts_with("WAYLAND_DISPLAY=") &&
            !entry.starts_with("LSAN_OPTIONS="))
            environment.emplace_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string outputPath = outputFile_.string();
    std::string workPath = directory.string();
    pid_ = ::fork();
    if (pid_ == 0) {
        if (::chdir(workPath.c_str()) != 0) ::_exit(126);
        int in = ::open("/dev/null", O_RDONLY);
        int out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, STDIN_FILENO);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        ::setsid(); // no controlling terminal, as from a desktop menu
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
}

DisplayProgram::~DisplayProgram() {
    if (status_ < 0) stop(pid_);
}

int DisplayProgram::waitForExit(std::chrono::milliseconds timeout) {
    if (status_ >= 0) return status_;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return status_;
        }
        std::this_thread::sleep_for(20ms);
    }
    return -1;
}

std::string DisplayProgram::output() const {
    std::ifstream in(outputFile_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace zelkora::testing
