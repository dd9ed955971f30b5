// The signals a terminal program has to answer. Handlers may only do what is
// safe inside a signal: the ones that have work for the program (Ctrl+C from
// kill, a resize, a resume, a request to end from SIGTERM or a hangup) write
// one byte to a pipe that the key wait watches; the ones that end or stop the
// program at once give the terminal back first.
#pragma once

#include <termios.h>

namespace zelkora::terminalSignals {

// Bytes written to the pipe.
constexpr char interruptEvent = 'I';
constexpr char resizeEvent = 'W';
constexpr char resumeEvent = 'C';
constexpr char terminateEvent = 'T';
constexpr char hangupEvent = 'H';

// Installs the handlers. `normal` and `raw` are the terminal settings to give
// back and to take again; `restore` is written to the terminal on the way
// out. Returns the pipe's read end, or -1.
int install(int terminalFd, const termios& normal, const termios& raw, const char* restore);
// Puts the earlier handlers back and closes the pipe.
void uninstall();
// Gives the terminal back from outside a handler (same steps); `restore`,
// when given, is written in place of the one given to install.
void restoreTerminal(const char* restore = nullptr);

} // namespace zelkora::terminalSignals
