#include "platform/terminal/terminal_signals.h"

#include "platform/files/stop_signals.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zelkora::terminalSignals {
namespace {

// A signal handler has no way to reach an object, so the little it needs is
// kept here, written only while no handler is installed.
struct State {
    int terminalFd = -1;
    int pipeRead = -1;
    int pipeWrite = -1;
    termios normal{};
    termios raw{};
    char restore[128] = {};
    std::size_t restoreLength = 0;
};
State state;

// SIGTERM and SIGHUP ask for the orderly end, which the program carries out
// at its next key wait (it is nearly always blocked in one). Every other
// signal whose default ends the program ends it here at once, terminal
// given back; SIGPIPE and SIGXFSZ are not among them, since the writes they
// would stop are left to fail and be reported.
constexpr int eventSignals[] = {SIGINT, SIGWINCH, SIGCONT, SIGTERM, SIGHUP};
constexpr int endingSignals[] = {SIGQUIT, SIGXCPU, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF};
constexpr int crashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP};
struct sigaction previous[NSIG];

void writeAll(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        ssize_t n = ::write(fd, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
}

void giveBack() {
    writeAll(state.terminalFd, state.restore, state.restoreLength);
    ::tcsetattr(state.terminalFd, TCSADRAIN, &state.normal);
}

// Hands an event to the key wait through the pipe. The pipe holds 64 KiB of
// events: a byte that finds it full is one of thousands the key wait has not
// read yet, and is dropped rather than waited for inside a handler.
void post(char event) {
    if (state.pipeWrite < 0) return;
    while (::write(state.pipeWrite, &event, 1) < 0 && errno == EINTR) {}
}

void onEvent(int signal) {
    int saved = errno;
    char event = signal == SIGINT     ? interruptEvent
                 : signal == SIGWINCH ? resizeEvent
                 : signal == SIGTERM  ? terminateEvent
                 : signal == SIGHUP   ? hangupEvent
                                      : resumeEvent;
    post(event);
    errno = saved;
}

// Gives the terminal back, then dies of the same signal with its default
// action, so the parent sees how the program ended.
void onEnding(int signal) {
    giveBack();
    endBySignal(signal);
}

// Ctrl+Z: the shell gets its terminal back while the program is stopped; on
// resume the program takes it again and the key wait repaints everything.
void onStop(int) {
    int saved = errno;
    giveBack();
    ::signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(SIGTSTP);
    // Resumed.
    ::sigprocmask(SIG_BLOCK, &set, nullptr);
    struct sigaction again {};
    again.sa_handler = onStop;
    sigemptyset(&again.sa_mask);
    ::sigaction(SIGTSTP, &again, nullptr);
    ::tcsetattr(state.terminalFd, TCSADRAIN, &state.raw);
    post(resumeEvent);
    errno = saved;
}

void handle(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, &previous[signal]);
}

} // namespace

int install(int terminalFd, const termios& normal, const termios& raw, const char* restore) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    for (int fd : fds) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    state.terminalFd = terminalFd;
    state.pipeRead = fds[0];
    state.pipeWrite = fds[1];
    state.normal = normal;
    state.raw = raw;
    state.restoreLength = std::min(std::strlen(restore), sizeof state.restore);
    std::memcpy(state.restore, restore, state.restoreLength);
    for (int s : eventSignals)
        handle(s, onEvent, SA_RESTART);
    for (int s : endingSignals)
        handle(s, onEnding, 0);
    for (int s : crashSignals)
        handle(s, onEnding, SA_RESETHAND | SA_NODEFER);
    handle(SIGTSTP, onStop, SA_RESTART);
    return state.pipeRead;
}

void uninstall() {
    if (state.pipeRead < 0) return;
    for (int s : eventSignals)
        ::sigaction(s, &previous[s], nullptr);
    for (int s : endingSignals)
        ::sigaction(s, &previous[s], nullptr);
    for (int s : crashSignals)
        ::sigaction(s, &previous[s], nullptr);
    ::sigaction(SIGTSTP, &previous[SIGTSTP], nullptr);
    ::close(state.pipeRead);
    ::close(state.pipeWrite);
    state.pipeRead = state.pipeWrite = -1;
}

void restoreTerminal(const char* restore) {
    if (!restore) {
        giveBack();
        return;
    }
    writeAll(state.terminalFd, restore, std::strlen(restore));
    ::tcsetattr(state.terminalFd, TCSADRAIN, &state.normal);
}

} // namespace zelkora::terminalSignals
