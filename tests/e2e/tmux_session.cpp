#include "e2e/tmux_session.h"

#include "e2e/shell.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace zelkora::testing {

TmuxSession::TmuxSession(const std::string& arguments, const std::filesystem::path& directory,
                         int width, int height) {
    static std::atomic<int> counter{0};
    socket_ = "zelkora-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    work_ = directory;
    // What a program played here before left of its end is not this one's.
    std::error_code ec;
    for (const char* left : {".tmux-before", ".tmux-after", ".tmux-status", ".tmux-status.tmp"})
        std::filesystem::remove(directory / left, ec);
    std::string script = "cd " + shellQuoted(directory.string()) +
                         " && stty -g > .tmux-before && " + arguments +
                         "; echo $? > .tmux-status.tmp; stty -g > .tmux-after;"
                         " mv .tmux-status.tmp .tmux-status; exec sleep 3600";
    tmux("-f /dev/null new-session -d -x " + std::to_string(width) + " -y " +
         std::to_string(height) + " -s main " +
         shellQuoted("env LANG=C.UTF-8 LC_ALL=C.UTF-8 " + std::string("TERM=tmux-256color sh -c ") +
                     shellQuoted(script)));
    tmux("set-option -t main status off");
}

TmuxSession::~TmuxSession() {
    tmux("kill-server");
}

std::string TmuxSession::tmux(const std::string& arguments) const {
    return shellOutput("tmux -L " + socket_ + " " + arguments + " 2>/dev/null");
}

void TmuxSession::type(const std::string& text) {
    tmux("send-keys -t main -l " + shellQuoted(text));
}

void TmuxSession::key(const std::string& name) {
    tmux("send-keys -t main " + name);
}

void TmuxSession::resize(int width, int height) {
    tmux("resize-window -t main -x " + std::to_string(width) + " -y " + std::to_string(height));
}

std::string TmuxSession::screen() const {
    std::istringstream in(tmux("capture-pane -p -t main"));
    std::string line, out;
    while (std::getline(in, line)) {
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}

std::string TmuxSession::screenWithAttributes() const {
    return tmux("capture-pane -p -e -t main");
}

bool TmuxSession::waitFor(const std::string& text, std::chrono::milliseconds timeout) const {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        if (screen().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

bool TmuxSession::waitForExit(std::chrono::milliseconds timeout) const {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        if (std::filesystem::exists(work_ / ".tmux-status")) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

std::string TmuxSession::readFile(const std::string& name) const {
    std::ifstream in(work_ / name);
    std::ostringstream out;
    out << in.rdbuf();
    std::string text = out.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

int TmuxSession::exitStatus() const {
    std::string status = readFile(".tmux-status");
    return status.empty() ? -1 : std::stoi(status);
}

std::string TmuxSession::settingsBefore() const {
    return readFile(".tmux-before");
}
std::string TmuxSession::settingsAfter() const {
    return readFile(".tmux-after");
}

int TmuxSession::programPid() const {
    std::string pane = tmux("display-message -p -t main '#{pane_pid}'");
    if (pane.empty()) return 0;
    std::string child = shellOutput("pgrep -P " + std::to_string(std::stoi(pane)) + " | head -n 1");
    return child.empty() ? 0 : std::stoi(child);
}

} // namespace zelkora::testing
