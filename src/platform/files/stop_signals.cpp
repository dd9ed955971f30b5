#include "platform/files/stop_signals.h"

#include <atomic>
#include <csignal>
#include <iterator>
#include <unistd.h>

namespace zelkora {
namespace {

constexpr int stopping[] = {SIGTERM, SIGINT, SIGHUP};

// A handler can reach nothing but this. An atomic that needs no lock may be
// set in a handler and read by another thread.
std::atomic<int> caughtSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);
struct sigaction previous[std::size(stopping)];

void onStop(int signal) {
    caughtSignal.store(signal);
}

} // namespace

// The handler goes away after its first signal (SA_RESETHAND), so a second
// one has the signal's own effect. A system call that the signal meets is
// taken up again, not failed.
StopSignals::StopSignals() {
    caughtSignal.store(0);
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (std::size_t i = 0; i < std::size(stopping); ++i) {
        sigaction(stopping[i], nullptr, &previous[i]);
        if (previous[i].sa_handler != SIG_IGN) sigaction(stopping[i], &action, nullptr);
    }
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < std::size(stopping); ++i)
        sigaction(stopping[i], &previous[i], nullptr);
}

int StopSignals::caught() const {
    return caughtSignal.load();
}

const char* signalName(int signal) {
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

void endBySignal(int signal) {
    ::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

} // namespace zelkora
