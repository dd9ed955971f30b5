#include "platform/files/write_signals.h"

#include <csignal>

namespace zelkora {

void letFailedWritesReturn() {
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace zelkora
