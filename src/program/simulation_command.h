// "zelkora --simulate=N": the races, a progress bar on a terminal, the
// table on standard output, and the rows and logs asked for.
#pragma once

#include "program/launch_options.h"

namespace zelkora {

struct SimulationEnd {
    int exitStatus = 0;
    int signal = 0; // the signal that stopped the races, which the program ends by
};

SimulationEnd runSimulation(const LaunchOptions& options);

} // namespace zelkora
