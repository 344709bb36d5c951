// The About box's figures: the parsers of the Linux sources as tables, the
// live figures of this machine, and the fold-out.
#include "tools/about.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace bramble::testing {
namespace {

using tools::AboutBox;
using tools::ResourceKind;

TEST(AboutFiguresTest, FreeShareRoundsAndStaysWithinZeroToHundred) {
  const struct {
    int64_t used, limit;
    std::optional<int> percent;
  } cases[] = {
      {0, 1024, 100},
      {1024, 1024, 0},
      {512, 1024, 50},
      {5, 1000, 100},
      {6, 1000, 99},
      {994, 1000, 1},
      {996, 1000, 0},
      {2000, 1000, 0},
      {1, 3, 67},
      {INT64_MAX / 2, INT64_MAX, 50},
      {0, 0, std::nullopt},
      {5, -1, std::nullopt},
      {-1, 10, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tools::FreeShare(c.used, c.limit), c.percent) << c.used << " of " << c.limit;
  }
}

TEST(AboutFiguresTest, FreeMemoryComesFromMemInfo) {
  const struct {
    const char* meminfo;
    std::optional<int> percent;
  } cases[] = {
      {"MemTotal:       16000000 kB\nMemFree:         1000000 kB\nMemAvailable:    4000000 kB\n",
       25},
      // Without MemAvailable (older kernels), free memory counts.
      {"MemTotal: 8000 kB\nMemFree: 2000 kB\nBuffers: 100 kB\n", 25},
      {"MemFree: 2000 kB\nMemTotal: 8000 kB\nMemAvailable: 8000 kB", 100},
      // A name is matched whole: "MemTotalX" is no MemTotal.
      {"MemTotalX: 10 kB\nMemTotal: 100 kB\nMemAvailable: 10 kB\n", 10},
      {"MemTotal: 0 kB\nMemAvailable: 0 kB\n", std::nullopt},
      {"MemAvailable: 10 kB\n", std::nullopt},
      {"MemTotal: lots\nMemAvailable: 10 kB\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tools::FreeMemoryPercent(c.meminfo), c.percent) << c.meminfo;
  }
}

TEST(AboutFiguresTest, FreeProcessSlotsCompareExistingWithTheLowerLimit) {
  const struct {
    const char* loadavg;
    int64_t threads_max, pid_max;
    std::optional<int> percent;
  } cases[] = {
      {"0.20 0.18 0.12 1/800 11206\n", 4000, 32768, 80},
      {"0.20 0.18 0.12 1/800 11206\n", 100000, 4000, 80},
      {"0.20 0.18 0.12 1/800 11206\n", 0, 1600, 50},
      {"0.20 0.18 0.12 1/800 11206\n", 1600, 0, 50},
      {"0.20 0.18 0.12 1/800 11206\n", 0, 0, std::nullopt},
      {"0.20 0.18 0.12 11206\n", 4000, 4000, std::nullopt},
      {"", 4000, 4000, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tools::FreeProcessSlotPercent(c.loadavg, c.threads_max, c.pid_max), c.percent)
        << c.loadavg << " " << c.threads_max << " " << c.pid_max;
  }
}

// On Linux every figure can be had, so none of them falls back to 100 for
// want of a source.
TEST(AboutFiguresTest, ThisSystemGivesEveryFigure) {
  for (const auto& figure : {tools::ReadFreeMemoryPercent(), tools::ReadFreeDescriptorPercent(),
                             tools::ReadFreeProcessSlotPercent()}) {
    ASSERT_TRUE(figure.has_value());
    EXPECT_GE(*figure, 0);
    EXPECT_LE(*figure, 100);
  }
  EXPECT_EQ(tools::FreeResourcePercent(0), tools::ReadFreeMemoryPercent());
  EXPECT_EQ(tools::FreeResourcePercent(3), 100);
  EXPECT_EQ(tools::FreeResourcePercent(-1), 100);
}

std::string Slurp(const char* path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The live figures agree with the same sources read another way (a whole
// buffer at once, through the standard library).
TEST(AboutFiguresTest, LiveFiguresMatchTheirSources) {
  const std::optional<int> memory = tools::FreeMemoryPercent(Slurp("/proc/meminfo"));
  ASSERT_TRUE(memory.has_value());
  EXPECT_NEAR(*tools::ReadFreeMemoryPercent(), *memory, 3);
  const std::optional<int> slots = tools::FreeProcessSlotPercent(
      Slurp("/proc/loadavg"), std::stoll(Slurp("/proc/sys/kernel/threads-max")),
      std::stoll(Slurp("/proc/sys/kernel/pid_max")));
  ASSERT_TRUE(slots.has_value());
  EXPECT_NEAR(*tools::ReadFreeProcessSlotPercent(), *slots, 2);
}

// Descriptors this process opens show in the figure at once.
TEST(AboutFiguresTest, OpenDescriptorsLowerTheFreeShare) {
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &small), 0);
  const std::optional<int> before = tools::ReadFreeDescriptorPercent();
  std::vector<int> opened;
  for (int i = 0; i < 16; ++i) opened.push_back(dup(0));
  const std::optional<int> after = tools::ReadFreeDescriptorPercent();
  for (int fd : opened) close(fd);
  setrlimit(RLIMIT_NOFILE, &saved);
  ASSERT_TRUE(before && after);
  // 16 of 64 descriptors are 25 percent.
  EXPECT_EQ(*before - *after, 25);
}

TEST(AboutBoxTest, StartsFoldedAtSeventyFiveAndUnfoldsOnceWithTheFigures) {
  std::vector<int> asked;
  AboutBox box([&](int kind) {
    asked.push_back(kind);
    return std::vector<int>{12, 140, -3}[static_cast<size_t>(kind)];
  });
  EXPECT_FALSE(box.Unfolded());
  for (ResourceKind kind : {ResourceKind::kSystem, ResourceKind::kGdi, ResourceKind::kUser}) {
    EXPECT_EQ(box.Bar(kind), AboutBox::kInitialBar);
  }
  box.DownProSpeedButtonClick();
  EXPECT_TRUE(box.Unfolded());
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(box.Bar(ResourceKind::kSystem), 12);
  // A bar runs from 0 to 100 whatever a source says.
  EXPECT_EQ(box.Bar(ResourceKind::kGdi), 100);
  EXPECT_EQ(box.Bar(ResourceKind::kUser), 0);
  box.DownProSpeedButtonClick();
  EXPECT_EQ(asked.size(), 3u) << "the panel stays as it unfolded";
}

}  // namespace
}  // namespace bramble::testing
