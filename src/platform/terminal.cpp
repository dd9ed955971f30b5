#include "platform/terminal.h"

#include <unistd.h>

// Placeholder until the terminal front end is built.
namespace zelkora {

std::unique_ptr<TerminalFrontEnd> TerminalFrontEnd::open(std::string& error) {
    error = "the terminal front end is not available yet";
    return nullptr;
}

} // namespace zelkora
