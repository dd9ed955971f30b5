#include "e2e/pty_terminal.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace zelkora::testing {
namespace {

using namespace std::chrono_literals;

// The questions a terminal is asked, with the answer each gets.
struct Question {
    std::string_view opening;
    std::string TerminalAnswers::*answer;
};
constexpr Question questions[] = {
    {"\x1b[?2026$p", &TerminalAnswers::synchronizedOutput},
    {"\x1b_G", &TerminalAnswers::kitty}, // to its end, ESC backslash
    {"\x1b[16t", &TerminalAnswers::cellSize},
    {"\x1b[14t", &TerminalAnswers::textArea},
    {"\x1b[?2;1;0S", &TerminalAnswers::sixelLimit},
    {"\x1b[6n", &TerminalAnswers::cursor},
    {"\x1b[c", &TerminalAnswers::attributes},
};

} // namespace

PtyTerminal::PtyTerminal(const std::vector<std::string>& arguments,
                         const std::filesystem::path& directory, TerminalAnswers answers,
                         PtySize size)
    : answers_(std::move(answers)) {
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    winsize window{};
    window.ws_col = static_cast<unsigned short>(size.columns);
    window.ws_row = static_cast<unsigned short>(size.rows);
    window.ws_xpixel = static_cast<unsigned short>(size.pixelWidth);
    window.ws_ypixel = static_cast<unsigned short>(size.pixelHeight);
    const std::string work = directory.string();
    pid_ = ::forkpty(&master_, nullptr, nullptr, &window);
    if (pid_ == 0) {
        if (::chdir(work.c_str()) != 0) ::_exit(126);
        // A terminal of its own, outside any multiplexer the tests run in.
        ::unsetenv("TMUX");
        ::unsetenv("STY");
        ::setenv("TERM", "xterm-256color", 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid_ < 0) return;
    reader_ = std::thread([this] { run(); });
}

PtyTerminal::~PtyTerminal() {
    if (pid_ > 0 && status_ < 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (master_ >= 0) ::close(master_);
}

void PtyTerminal::type(const std::string& bytes) {
    std::string_view left = bytes;
    while (!left.empty()) {
        ssize_t n = ::write(master_, left.data(), left.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        left.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Reads what the program writes, answers its questions when their time
// comes, until the program has gone.
void PtyTerminal::run() {
    char buffer[65536];
    while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        const int ready = ::poll(&p, 1, 10);
        if (ready > 0) {
            ssize_t got = ::read(master_, buffer, sizeof buffer);
            if (got <= 0 && errno != EINTR && errno != EAGAIN) {
                std::lock_guard lock(mutex_);
                if (due_.empty()) break;
            }
            if (got > 0) {
                std::lock_guard lock(mutex_);
                output_.append(buffer, static_cast<std::size_t>(got));
                answer(output_, scanned_);
            }
        }
        std::vector<std::string> now;
        {
            std::lock_guard lock(mutex_);
            const auto time = std::chrono::steady_clock::now();
            for (auto it = due_.begin(); it != due_.end();)
                if (it->at <= time) {
                    now.push_back(it->bytes);
                    it = due_.erase(it);
                } else {
                    ++it;
                }
        }
        for (const std::string& bytes : now)
            type(bytes);
    }
}

// Finds the questions in what came since `at` and puts their answers in
// line, in the order the questions came. A question cut at the end of what
// came so far is looked at again with the rest.
void PtyTerminal::answer(const std::string& all, std::size_t at) {
    const auto time = std::chrono::steady_clock::now() + answers_.delay;
    std::size_t i = at;
    for (; i < all.size(); ++i) {
        if (all[i] != '\x1b') continue;
        bool cut = false;
        for (const Question& q : questions) {
            std::string_view rest = std::string_view(all).substr(i);
            if (rest.size() < q.opening.size()) {
                cut = cut || q.opening.starts_with(rest);
                continue;
            }
            if (!rest.starts_with(q.opening)) continue;
            std::size_t length = q.opening.size();
            if (q.opening == "\x1b_G") {
                std::size_t end = rest.find("\x1b\\");
                if (end == std::string_view::npos) {
                    cut = true;
                    continue;
                }
                // Only the query asks; the images it is sent are no question.
                if (rest.substr(0, end).find("a=q") == std::string_view::npos) continue;
                length = end + 2;
            }
            const std::string& reply = answers_.*q.answer;
            if (!reply.empty()) due_.push_back({time, reply});
            i += length - 1;
            break;
        }
        if (cut) break;
    }
    scanned_ = i;
}

std::string PtyTerminal::output() const {
    std::lock_guard lock(mutex_);
    return output_;
}

bool PtyTerminal::waitForOutput(const std::string& text, std::chrono::milliseconds timeout,
                                std::size_t from) const {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        {
            std::lock_guard lock(mutex_);
            if (output_.size() > from && output_.find(text, from) != std::string::npos) return true;
        }
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

int PtyTerminal::waitForExit(std::chrono::milliseconds timeout) {
    if (status_ >= 0 || pid_ <= 0) return status_;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return status_;
        }
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return -1;
}

long PtyTerminal::cpuMilliseconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the program's name in parentheses: utime is the 14th
    // field of the line, stime the 15th.
    std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14) utime = std::stol(field);
        if (n == 15) stime = std::stol(field);
    }
    return (utime + stime) * 1000 / ::sysconf(_SC_CLK_TCK);
}

void PtyTerminal::saveOutput(const std::string& name) const {
    std::ofstream(std::filesystem::current_path() / (name + ".terminal-output"), std::ios::binary)
        << output();
}

} // namespace zelkora::testing
