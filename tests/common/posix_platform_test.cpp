/*
 * Runs PosixPlatform against the real system: probe files in temporary folders, the process's
 * current folder, environment variables and watches on pipes. The current folder and the
 * environment belong to the whole process, so the tests that change them hold a guard object whose
 * destructor puts the old value back, even when an ASSERT returns early. The probe file tests also
 * look at the folder's listing, so a file left in the wrong place or under a wrong name fails
 * them. The watch test is one sequence: later steps depend on the bytes left in the pipes and the
 * watches ended by earlier ones.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/errors.hpp"
#include "common/platform.hpp"
#include "support/temp_dir.hpp"

namespace bramble {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Used with regex_match, which must match the whole name, so a leading slash, a lower-case digit
// or a fifth digit fails.
const std::regex kProbeName("BRM[0-9A-F]{4}\\.TMP");

// Puts the process back into the folder it was in, whatever the test did.
class ScopedCurrentFolder {
 public:
  ScopedCurrentFolder() : saved_(fs::current_path()) {}
  ~ScopedCurrentFolder() { fs::current_path(saved_); }

 private:
  fs::path saved_;
};

// Sets or clears one environment variable and restores it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before anything is set, because the pointer from getenv may no
    // longer be good after setenv or unsetenv.
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard; the string literals passed below
  // do.
  const char* name_;
  // Empty optional means the variable was not set, which is restored with unsetenv; a variable set
  // to "" is a different state and gets its "" back.
  std::optional<std::string> old_;
};

std::vector<std::string> Names(const std::string& folder) { return testing::NamesIn(folder); }

// Pads to four upper-case hex digits: 16 gives "BRM0010.TMP", 11 characters and a terminator in
// the 16-byte buffer. Values must stay below 0x10000, or a fifth digit takes the name out of the
// kProbeName pattern.
std::string ProbeNameFor(unsigned value) {
  char name[16];
  std::snprintf(name, sizeof name, "BRM%04X.TMP", value);
  return name;
}

TEST(CreateUniqueProbeFile, MakesANewEmptyFileWithAHexName) {
  TempDir dir;
  PosixPlatform platform;
  const std::optional<std::string> probe = platform.CreateUniqueProbeFile(dir.Path());
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->substr(0, dir.Path().size()), dir.Path());
  const std::string name = probe->substr(dir.Path().size());
  EXPECT_TRUE(std::regex_match(name, kProbeName)) << name;
  EXPECT_TRUE(fs::is_regular_file(*probe));
  EXPECT_EQ(fs::file_size(*probe), 0u);
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{name});
}

TEST(CreateUniqueProbeFile, AFolderWithoutItsFinalSlashIsStillThatFolder) {
  TempDir dir;
  fs::create_directory(dir / "inner");
  PosixPlatform platform;
  const std::optional<std::string> probe = platform.CreateUniqueProbeFile(dir / "inner");
  ASSERT_TRUE(probe);
  // Joining folder and name without a slash would make a file called "innerBRM....TMP" in the
  // outer folder; the parent check and the outer listing both catch that.
  EXPECT_EQ(fs::path(*probe).parent_path(), fs::path(dir / "inner"));
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"inner"}) << "nothing beside the folder";
  EXPECT_EQ(Names(dir / "inner").size(), 1u);
}

TEST(CreateUniqueProbeFile, AnEmptyFolderMeansTheCurrentFolder) {
  TempDir dir;
  // Declared after dir, so it is destroyed first: the process leaves the temporary folder before
  // dir's destructor runs.
  ScopedCurrentFolder restore;
  fs::current_path(dir.Path());
  PosixPlatform platform;
  const std::optional<std::string> probe = platform.CreateUniqueProbeFile("");
  ASSERT_TRUE(probe);
  // The result is the bare name, with no "./" or absolute folder before it.
  EXPECT_TRUE(std::regex_match(*probe, kProbeName)) << *probe;
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{*probe});
}

TEST(CreateUniqueProbeFile, NeverTakesTheNameOfAFileThatExists) {
  TempDir dir;
  // One name in sixteen is taken by a file of the person's, so the calls below run into a
  // dozen of them on average; each must be left alone, not emptied or handed out.
  std::set<std::string> taken;
  // Takes the 4096 names whose last hex digit is 0, from BRM0000.TMP to BRMFFF0.TMP.
  for (unsigned value = 0; value < 0x10000; value += 16) {
    taken.insert(ProbeNameFor(value));
    WriteFile(dir / ProbeNameFor(value), "keep");
  }
  PosixPlatform platform;
  std::set<std::string> made;
  for (int call = 0; call < 200; ++call) {
    const std::optional<std::string> probe = platform.CreateUniqueProbeFile(dir.Path());
    ASSERT_TRUE(probe) << "call " << call;
    const std::string name = probe->substr(dir.Path().size());
    EXPECT_TRUE(std::regex_match(name, kProbeName)) << name;
    EXPECT_EQ(taken.count(name), 0u) << name << " belonged to an existing file";
    EXPECT_TRUE(made.insert(name).second) << name << " was handed out twice";
    EXPECT_EQ(fs::file_size(*probe), 0u);
  }
  for (const std::string& name : taken) {
    ASSERT_EQ(ReadFile(dir / name), "keep") << name;
  }
  // The two sets share no name, as checked in the loop, so the listing must hold 4096 + 200 = 4296
  // files; a probe that was lost or an extra file would change the sum.
  EXPECT_EQ(Names(dir.Path()).size(), taken.size() + made.size());
}

TEST(CreateUniqueProbeFile, GivesNothingForAFolderItCannotWrite) {
  TempDir dir;
  WriteFile(dir / "plain", "not a folder");
  const std::string kFolders[] = {
      dir / "missing/",
      dir / "missing/deeper/",
      // The tests run as root, who may write any folder: a regular file in the folder's place
      // fails the same way a read-only folder does.
      dir / "plain/",
  };
  PosixPlatform platform;
  for (const std::string& folder : kFolders) {
    EXPECT_EQ(platform.CreateUniqueProbeFile(folder), std::nullopt) << folder;
  }
  EXPECT_EQ(ReadFile(dir / "plain"), "not a folder");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"plain"});
}

TEST(CurrentFolder, FollowsSetCurrentFolder) {
  TempDir dir;
  fs::create_directory(dir / "sub dir");
  ScopedCurrentFolder restore;
  PosixPlatform platform;
  platform.SetCurrentFolder(dir.Path());
  // Compared with the canonical path, so the test still holds where the temporary folder is
  // reached through a symbolic link.
  EXPECT_EQ(platform.CurrentFolder(), fs::canonical(dir.Path()).string());
  // A relative folder is taken from the current one.
  platform.SetCurrentFolder("sub dir");
  EXPECT_EQ(platform.CurrentFolder(), fs::canonical(dir / "sub dir").string());
  platform.SetCurrentFolder("..");
  EXPECT_EQ(platform.CurrentFolder(), fs::canonical(dir.Path()).string());
  // An empty folder leaves the current one as it is.
  platform.SetCurrentFolder("");
  EXPECT_EQ(platform.CurrentFolder(), fs::canonical(dir.Path()).string());
}

TEST(SetCurrentFolder, RejectsAMissingFolderOrAFileAsInvalidFilename) {
  TempDir dir;
  WriteFile(dir / "Hello.java", "class Hello {}");
  ScopedCurrentFolder restore;
  PosixPlatform platform;
  platform.SetCurrentFolder(dir.Path());
  const std::string before = platform.CurrentFolder();
  const std::string kBadFolders[] = {dir / "gone", dir / "gone/", dir / "Hello.java"};
  for (const std::string& folder : kBadFolders) {
    try {
      platform.SetCurrentFolder(folder);
      // ADD_FAILURE records the failure without leaving the loop, so the remaining folders are
      // still tried.
      ADD_FAILURE() << "no error for " << folder;
    } catch (const BrambleError& error) {
      EXPECT_STREQ(error.what(), "Invalid filename") << folder;
    }
    EXPECT_EQ(platform.CurrentFolder(), before) << "moved by " << folder;
  }
}

TEST(ConfigFolder, ComesFromXdgConfigHomeElseHome) {
  struct Case {
    const char* xdg;   // nullptr: not set
    const char* home;  // nullptr: not set
    std::optional<std::string> expected;
  };
  const Case kCases[] = {
      {"/xdg/config", "/home/ann", "/xdg/config"},
      {"/xdg/config", nullptr, "/xdg/config"},
      {nullptr, "/home/ann", "/home/ann/.config"},
      // An empty or relative XDG_CONFIG_HOME is not a place to look in.
      {"", "/home/ann", "/home/ann/.config"},
      {"relative/config", "/home/ann", "/home/ann/.config"},
      {nullptr, "", std::nullopt},
      {nullptr, nullptr, std::nullopt},
      {"relative/config", nullptr, std::nullopt},
  };
  PosixPlatform platform;
  for (const auto& c : kCases) {
    // Both guards end with each pass of the loop, so every case starts from the environment the
    // process came with. A nullptr clears the variable.
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(platform.ConfigFolder(), c.expected)
        << "XDG_CONFIG_HOME=" << (c.xdg ? c.xdg : "(unset)")
        << " HOME=" << (c.home ? c.home : "(unset)");
  }
}

// A pipe whose ends close with it.
struct TestPipe {
  // EXPECT rather than ASSERT, since ASSERT returns from the function and a constructor does not
  // allow that. If pipe fails, the descriptors stay -1 and the destructor skips them.
  TestPipe() { EXPECT_EQ(::pipe(fds), 0); }
  ~TestPipe() {
    for (int fd : fds) {
      if (fd >= 0) ::close(fd);
    }
  }
  // The terminating zero is not sent, so the reader can compare the bytes it gets directly with
  // the text.
  void Write(const char* text) { EXPECT_GT(::write(fds[1], text, std::strlen(text)), 0); }
  void CloseWriteEnd() {
    ::close(fds[1]);
    // Marks the end as closed; otherwise the destructor would close the same number again, which
    // might by then belong to another open descriptor.
    fds[1] = -1;
  }
  int fds[2] = {-1, -1};
};

TEST(WatchReadable, CallsWhileThereIsSomethingToReadUntilTheWatchEnds) {
  PosixPlatform platform;
  EXPECT_FALSE(platform.RunReadyWatches(0)) << "nothing watched";
  TestPipe first, second;
  std::string read_first, read_second;
  // Declared ahead of the callbacks, which capture them by reference: the first callback reads
  // second_watch, which gets its value only after that callback has been registered.
  Platform::WatchId first_watch = 0, second_watch = 0;
  first_watch = platform.WatchReadable(first.fds[0], [&] {
    char buffer[16];
    const ssize_t count = ::read(first.fds[0], buffer, sizeof buffer);
    // Once the write end is closed, read returns 0 and the pipe keeps counting as readable, so a
    // watch left in place would be called again and again.
    if (count <= 0) {
      platform.StopWatching(first_watch);  // its own watch, from inside its call
      read_first += "|end";
      return;
    }
    read_first.append(buffer, static_cast<size_t>(count));
    if (read_first == "stop") platform.StopWatching(second_watch);
  });
  second_watch = platform.WatchReadable(second.fds[0], [&] {
    char buffer[16];
    const ssize_t count = ::read(second.fds[0], buffer, sizeof buffer);
    if (count > 0) read_second.append(buffer, static_cast<size_t>(count));
  });
  EXPECT_FALSE(platform.RunReadyWatches(0));

  second.Write("b");
  EXPECT_TRUE(platform.RunReadyWatches(1000));
  EXPECT_EQ(read_first, "");
  EXPECT_EQ(read_second, "b");

  // The first call ends the second watch before its turn comes.
  first.Write("stop");
  second.Write("c");
  platform.ProcessMessages();
  EXPECT_EQ(read_first, "stop");
  EXPECT_EQ(read_second, "b");

  first.CloseWriteEnd();
  EXPECT_TRUE(platform.RunReadyWatches(1000));
  EXPECT_EQ(read_first, "stop|end");
  // The "c" written earlier is still unread in the second pipe, so a false here shows that its
  // watch is gone, not merely that there was nothing to read.
  EXPECT_FALSE(platform.RunReadyWatches(0)) << "both watches ended";
  platform.StopWatching(first_watch);  // no watch any more: nothing happens
}

}  // namespace
}  // namespace bramble
