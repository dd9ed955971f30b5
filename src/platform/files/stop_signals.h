// SIGTERM, SIGINT and SIGHUP, while a StopSignals is alive, ask the program
// to stop instead of ending it at once: it stops where its files are whole,
// says what it kept, and then ends by the signal (endBySignal). A second of
// them ends the program at once, as it would without.
#pragma once

namespace zelkora {

class StopSignals {
  public:
    // One at a time in a process. A signal the program was started with
    // ignored (SIGHUP under nohup, SIGINT in a job of a script) stays ignored.
    StopSignals();
    // The signals end the program again as before.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked to stop, or 0; from any thread.
    int caught() const;
};

// "SIGINT" for SIGINT, as a message names a signal.
const char* signalName(int signal);

// Ends the program by `signal` as if it had never been caught, so that the
// shell that started it knows (a script stopped by Ctrl+C stops too). Safe
// to call from a signal handler.
[[noreturn]] void endBySignal(int signal);

} // namespace zelkora
