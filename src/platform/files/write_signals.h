// A write beyond the file size limit (SIGXFSZ) or into a closed pipe
// (SIGPIPE) would kill the program with the game log half written and the
// terminal left raw. With the two signals ignored the write fails instead,
// and the failure reaches the game's error handler like a full disk.
#pragma once

namespace zelkora {

// Process-wide; called once at program start, before any file is written.
void letFailedWritesReturn();

} // namespace zelkora
