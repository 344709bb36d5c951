// The start-up self-check's warning and the splash's closing wait.
#include "shell/self_check.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/crc32.hpp"
#include "common/trailer.hpp"
#include "shell/splash_wait.hpp"
#include "support/temp_dir.hpp"

namespace bramble::shell {
namespace {

using testing::TempDir;
using testing::WriteFile;

// Checks a program file against the stamp at its end, and then the rule for when the splash may
// close. The first test builds a stamped file in a temporary folder, then spoils it in three ways
// and looks for the matching reason in each warning. The second needs no real clock, since the
// time is passed in as a number.
TEST(SelfCheckTest, OnlyAMatchingTrailerPassesAndEveryFailureWarnsToInstallAnew) {
  TempDir dir;
  // The literal is split because E is a hex digit and would otherwise be read as part of the \x
  // escape.
  const std::string body =
      "\x7F"
      "ELF and the rest of a program";
  // The stored size counts 16 bytes beyond the body, while the checksum covers the body alone.
  const auto trailer = EncodeTrailer({static_cast<uint32_t>(body.size() + 16), Crc32Of(body)});
  const std::string good = body + std::string(trailer.data(), trailer.size());
  WriteFile(dir / "good", good);
  EXPECT_EQ(SelfCheckWarning(dir / "good"), std::nullopt);

  struct Case {
    std::string name, bytes, reason;
  };
  std::string changed = good;
  // Turns the F into f, so the length stays right and only the checksum can tell.
  changed[3] ^= 0x20;
  const Case cases[] = {
      {"changed", changed, "no longer matches its integrity stamp"},
      {"unstamped", body, "carries no integrity stamp"},
      {"missing", "", "cannot be read"},
  };
  for (const Case& c : cases) {
    // The "missing" case must have no file at all; an empty one would be a different case.
    if (c.name != "missing") WriteFile(dir / c.name, c.bytes);
    const auto warning = SelfCheckWarning(dir / c.name);
    ASSERT_TRUE(warning) << c.name;
    EXPECT_EQ(warning->rfind("Bramble may be damaged or infected by a virus: ", 0), 0u) << *warning;
    EXPECT_NE(warning->find(c.reason), std::string::npos) << *warning;
    EXPECT_NE(warning->find("Please install Bramble anew."), std::string::npos) << *warning;
  }
}

TEST(SplashWaitTest, StaysMoreThanASecondUnlessClickedOrTheClockWentBack) {
  struct Case {
    int64_t now;
    bool clicked, may_close;
  };
  constexpr int64_t kShown = 50000;
  // The limit is exclusive: 1000 after showing is still too early, 1001 is enough. A time before
  // the showing closes at once instead of waiting.
  const Case cases[] = {
      {kShown, false, false},       {kShown + 999, false, false},  {kShown + 1000, false, false},
      {kShown + 1001, false, true}, {kShown + 60000, false, true}, {kShown, true, true},
      {kShown + 10, true, true},    {kShown - 1, false, true},  // the counter wrapped round
  };
  for (const Case& c : cases) {
    SplashWait wait(kShown);
    if (c.clicked) wait.SplashImageClick();
    // Waiting depends on the click alone, not on the time passed.
    EXPECT_EQ(wait.Waiting(), !c.clicked);
    EXPECT_EQ(wait.MayClose(c.now), c.may_close) << c.now - kShown << (c.clicked ? " clicked" : "");
  }
}

}  // namespace
}  // namespace bramble::shell
