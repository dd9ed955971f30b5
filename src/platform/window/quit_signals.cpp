#include "platform/window/quit_signals.h"

#include <csignal>

namespace zelkora::quitSignals {
namespace {

// A signal handler has no way to reach an object: the signal that came and
// SDL's handlers are kept here, written only while ours are not installed.
volatile std::sig_atomic_t noted = 0;
constexpr int quitSignals[] = {SIGINT, SIGTERM};
struct sigaction sdlAction[2];

int slot(int signal) {
    return signal == SIGINT ? 0 : 1;
}

bool handledBySdl(int signal) {
    const auto handler = sdlAction[slot(signal)].sa_handler;
    return handler != SIG_DFL && handler != SIG_IGN && handler != nullptr;
}

void putInFront(int signal);

// SDL's handler puts itself back in place as it runs, so ours is put back
// after it.
void onQuit(int signal) {
    noted = signal;
    sdlAction[slot(signal)].sa_handler(signal);
    putInFront(signal);
}

// Restarted as SDL's own are, so that no write of a file is cut by one; the
// display's wait is woken all the same.
void putInFront(int signal) {
    struct sigaction action {};
    action.sa_handler = onQuit;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

} // namespace

// A signal SDL does not take (its handlers turned off) keeps its own way.
void install() {
    for (int signal : quitSignals) {
        ::sigaction(signal, nullptr, &sdlAction[slot(signal)]);
        if (handledBySdl(signal)) putInFront(signal);
    }
}

void uninstall() {
    for (int signal : quitSignals)
        if (handledBySdl(signal)) ::sigaction(signal, &sdlAction[slot(signal)], nullptr);
}

int take() {
    const int signal = noted;
    noted = 0;
    return signal;
}

} // namespace zelkora::quitSignals
