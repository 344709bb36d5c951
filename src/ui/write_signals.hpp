#pragma once
// A window program must not be ended by one of its own writes. Past a
// file-size limit (SIGXFSZ) or into a pipe nobody reads (SIGPIPE) the
// system ends the writer unless the signal is ignored or caught; then the
// write fails with an error instead (EFBIG, EPIPE), which the all-or-nothing
// write reports and undoes, so the old file and the person's edits both stay.
//
// Caught by a handler that does nothing rather than ignored: an ignored
// signal stays ignored in every program started from here, a caught one is
// back to its default there, however the child is started (the spawn code,
// or a library's own, such as Qt's for a link the About box opens).
#include <signal.h>

inline void CatchWriteSignals() {
  struct sigaction action {};
  action.sa_handler = [](int) {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGXFSZ, &action, nullptr);
  sigaction(SIGPIPE, &action, nullptr);
}
