// Drives the built program in a real terminal: a private tmux server with one
// window of the given size, keys sent as a person types them, and the screen
// read back as text.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace zelkora::testing {

class TmuxSession {
  public:
    // Starts `arguments` (already quoted for sh) with the program in
    // `directory`. The shell records the terminal settings before and after
    // the program and its exit status.
    TmuxSession(const std::string& arguments, const std::filesystem::path& directory,
                int width = 80, int height = 25);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Literal text (UTF-8), typed as is.
    void type(const std::string& text);
    // A tmux key name: "Enter", "C-c", "Up", "F1", "Escape", "BSpace".
    void key(const std::string& name);
    void resize(int width, int height);

    // The visible screen, one line per row, trailing blanks cut.
    std::string screen() const;
    // The same with the escape sequences of colours and attributes.
    std::string screenWithAttributes() const;
    // Waits until the screen shows `text`; false after the timeout.
    bool waitFor(const std::string& text,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // Waits until the program has ended; false after the timeout.
    bool waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    int exitStatus() const;
    // The terminal settings (stty -g) before the program and after it ended.
    std::string settingsBefore() const;
    std::string settingsAfter() const;
    // The process id of the program while it runs (0 when unknown).
    int programPid() const;

  private:
    std::string tmux(const std::string& arguments) const;
    std::string readFile(const std::string& name) const;

    std::string socket_;
    std::filesystem::path work_;
};

} // namespace zelkora::testing
