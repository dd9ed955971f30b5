#include "platform/window/quit_signals.h"

#include <csignal>

namespace zelkora::quitSignals {
namespace {

// A signal handler has no way to reach an object: the signal that came and
// SDL's handlers are kept here, written only while ours are not installed.
volatile std::sig_atomic_t noted = 0;
constexpr int quitSignals[] = {SIGINT, SIGTERM};
struct sigaction sdlAction[2];
bool installed = false;

int slot(int signal) {
    return signal == SIGINT ? 0 : 1;
}

void install(int signal);

// SDL's handler puts itself back in place as it runs, so ours is put back
// after it.
void onQuit(int signal) {
    noted = signal;
    const struct sigaction& sdl = sdlAction[slot(signal)];
    if (sdl.sa_handler != SIG_DFL && sdl.sa_handler != SIG_IGN && sdl.sa_handler != nullptr)
        sdl.sa_handler(signal);
    install(signal);
}

void install(int signal) {
    struct sigaction action {};
    action.sa_handler = onQuit;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

} // namespace

void install() {
    if (installed) return;
    for (int signal : quitSignals) {
        ::sigaction(signal, nullptr, &sdlAction[slot(signal)]);
        install(signal);
    }
    installed = true;
}

void uninstall() {
    if (!installed) return;
    installed = false;
    for (int signal : quitSignals)
        ::sigaction(signal, &sdlAction[slot(signal)], nullptr);
}

int take() {
    const int signal = noted;
    noted = 0;
    return signal;
}

} // namespace zelkora::quitSignals
