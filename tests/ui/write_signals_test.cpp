// The window programs' answer to the signals their own writes raise: the
// write fails with an error instead of ending the program, and a program
// started from there gets the signals' default handling back.
#include "ui/write_signals.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QProcess>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "support/temp_dir.hpp"

namespace bramble::testing {
namespace {

bool WritePastTheLimitFails(const std::string& path) {
  const rlimit limit{1000, 1000};
  setrlimit(RLIMIT_FSIZE, &limit);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  char block[4096] = {};
  const bool first_cut = write(fd, block, sizeof block) == 1000;
  return first_cut && write(fd, block, sizeof block) < 0 && errno == EFBIG;
}

bool WriteIntoAClosedPipeFails() {
  int ends[2];
  if (pipe(ends) != 0) return false;
  close(ends[0]);
  return write(ends[1], "x", 1) < 0 && errno == EPIPE;
}

// Qt starts the handler of a link itself (xdg-open, for the About box).
bool QtChildIgnoresNeither() {
  QProcess child;
  child.start("/bin/sh", {"-c", "grep SigIgn /proc/self/status"});
  if (!child.waitForFinished(10000)) return false;
  const std::string line = child.readAllStandardOutput().toStdString();
  const unsigned long long ignored = std::stoull(line.substr(line.find(':') + 1), nullptr, 16);
  const unsigned long long ours = (1ull << (SIGXFSZ - 1)) | (1ull << (SIGPIPE - 1));
  return (ignored & ours) == 0;
}

// Each check runs in a child of its own, so the handlers stay out of the
// other tests; without them the first two children would end by the signal.
TEST(WriteSignalsTest, WritesThatRaiseASignalFailAndTheProgramGoesOn) {
  TempDir dir;
  EXPECT_EXIT((CatchWriteSignals(), std::_Exit(WritePastTheLimitFails(dir / "big") ? 0 : 1)),
              ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT((CatchWriteSignals(), std::_Exit(WriteIntoAClosedPipeFails() ? 0 : 1)),
              ::testing::ExitedWithCode(0), "");
}

TEST(WriteSignalsTest, AProgramStartedThroughQtHasTheDefaultHandlingBack) {
  EXPECT_EXIT((CatchWriteSignals(), std::_Exit(QtChildIgnoresNeither() ? 0 : 1)),
              ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace bramble::testing
