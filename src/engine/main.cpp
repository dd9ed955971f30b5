// zelkora: the program.
#include "engine/game_flow.h"
#include "platform/clock.h"
#include "platform/command_line_text.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/terminal/terminal.h"

#include <cstdio>

int main(int argc, char** argv) {
    using namespace zelkora;
    std::string error;
    std::unique_ptr<TerminalFrontEnd> terminal = TerminalFrontEnd::open(error);
    if (!terminal) {
        std::fprintf(stderr, "zelkora: %s\n", error.c_str());
        return 1;
    }
    SystemClock clock;
    Machine machine(*terminal, clock);
    machine.commandLine = commandLineText(argc, argv);
    Context ctx(machine);
    ProgramEnd end = runProgram(ctx);
    terminal->close();
    if (end.errorNumber != 0)
        std::fprintf(stderr, "zelkora: error %d: %s\n", end.errorNumber,
                     fileError::describe(end.errorNumber));
    return end.exitStatus;
}
