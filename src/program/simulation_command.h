// "zelkora --simulate=N": the races, a progress bar on a terminal, the
// table on standard output, and the rows and logs asked for.
#pragma once

#include "program/launch_options.h"

namespace zelkora {

int runSimulation(const LaunchOptions& options);

} // namespace zelkora
