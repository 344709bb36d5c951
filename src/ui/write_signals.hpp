#pragma once
// A window program must not be ended by one of its own writes. Past a
// file-size limit (SIGXFSZ) or into a pipe nobody reads (SIGPIPE) the
// system ends the writer unless it ignores the signal; ignored, the write
// fails with an error instead, which the all-or-nothing write reports and
// undoes, so the old file and the person's edits both stay. Children start
// with default signal handling again (toolchain/spawn_parts.hpp).
#include <signal.h>

inline void IgnoreWriteSignals() {
  signal(SIGXFSZ, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
}
