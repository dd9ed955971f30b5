// The built program on a pseudo-terminal of its own, with the terminal
// played by the test: the questions the program asks at start are answered
// as the test says (late, if it says so), and everything the program writes
// is kept to be looked at.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zelkora::testing {

struct TerminalAnswers {
    // Each is sent as it stands when its question comes; an empty one is
    // not answered.
    std::string synchronizedOutput = "\x1b[?2026;2$y"; // to DECRQM 2026
    std::string kitty;                                 // to the kitty graphics query
    std::string cellSize;                              // to CSI 16 t
    std::string textArea;                              // to CSI 14 t
    std::string sixelLimit;                            // to XTSMGRAPHICS
    std::string cursor = "\x1b[1;2R";                  // to CSI 6 n: ○ drawn narrow
    std::string attributes = "\x1b[?62;22c";           // to CSI c
    // How long after its question each answer comes.
    std::chrono::milliseconds delay{0};
};

struct PtySize {
    int columns = 80, rows = 25;
    int pixelWidth = 0, pixelHeight = 0; // what TIOCGWINSZ tells; 0: nothing
};

class PtyTerminal {
  public:
    PtyTerminal(const std::vector<std::string>& arguments, const std::filesystem::path& directory,
                TerminalAnswers answers, PtySize size = {});
    ~PtyTerminal();
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Bytes as a keyboard sends them.
    void type(const std::string& bytes);
    // Everything the program wrote so far.
    std::string output() const;
    // Waits until the output from `from` on holds `text`; false after the
    // timeout.
    bool waitForOutput(const std::string& text, std::chrono::milliseconds timeout,
                       std::size_t from = 0) const;
    // Waits for the program to end: its exit status (128 + the signal that
    // ended it), or -1 after the timeout.
    int waitForExit(std::chrono::milliseconds timeout);
    // The processor time the program has used, in milliseconds.
    long cpuMilliseconds() const;
    // Beside the test's output, for a test that failed: what it saw.
    void saveOutput(const std::string& name) const;

  private:
    void run();
    void answer(const std::string& fresh, std::size_t at);

    TerminalAnswers answers_;
    pid_t pid_ = -1;
    int master_ = -1;
    int status_ = -1;
    mutable std::mutex mutex_;
    std::string output_;
    std::size_t scanned_ = 0;
    struct Due {
        std::chrono::steady_clock::time_point at;
        std::string bytes;
    };
    std::vector<Due> due_;
    std::atomic<bool> stop_{false};
    std::thread reader_;
};

} // namespace zelkora::testing
