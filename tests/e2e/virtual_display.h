// A private X display for the window's tests: an Xvfb server on a display
// number it picks itself, so tests running side by side never share one.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zelkora::testing {

class VirtualDisplay {
  public:
    // Starts the server with a screen of `screen` (WIDTHxHEIGHTxDEPTH) and
    // waits until it takes connections.
    explicit VirtualDisplay(const std::string& screen = "1600x1000x24");
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool running() const { return pid_ > 0; }
    // Why it is not running.
    const std::string& failure() const { return failure_; }
    // ":N", the value of DISPLAY.
    const std::string& name() const { return name_; }

    // Runs a shell command on this display; its standard output.
    std::string run(const std::string& command) const;

  private:
    pid_t pid_ = -1;
    std::string name_;
    std::string failure_;
};

// A program started on a display with no terminal: standard input from
// /dev/null, its output into a file of its directory.
class DisplayProgram {
  public:
    DisplayProgram(const VirtualDisplay& display, const std::vector<std::string>& arguments,
                   const std::filesystem::path& directory);
    ~DisplayProgram();
    DisplayProgram(const DisplayProgram&) = delete;
    DisplayProgram& operator=(const DisplayProgram&) = delete;

    pid_t pid() const { return pid_; }
    // Waits for the program to end; its exit status, or -1 after the timeout.
    int waitForExit(std::chrono::milliseconds timeout);
    // What it wrote to standard output and standard error.
    std::string output() const;

  private:
    pid_t pid_ = -1;
    int status_ = -1;
    std::filesystem::path outputFile_;
};

} // namespace zelkora::testing
