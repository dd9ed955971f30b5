// SDL turns SIGINT and SIGTERM alike into its quit event. Which of the two
// came is kept here, so that the program ends with the status of the one
// that asked it to end.
#pragma once

namespace zelkora::quitSignals {

// Put in front of SDL's own handlers (SDL must be set up): each signal is
// noted, then handed on to SDL. Once, with uninstall once after it.
void install();
// SDL's handlers alone again.
void uninstall();
// The signal behind SDL's last quit event (SIGINT or SIGTERM), taken; 0
// when neither came.
int take();

} // namespace zelkora::quitSignals
