// "zelkora --records": the table of the races finished here on standard
// output, with --csv their rows, with --chart their chart as a picture.
#pragma once

#include "program/launch_options.h"

namespace zelkora {

int runRecords(const LaunchOptions& options);

} // namespace zelkora
