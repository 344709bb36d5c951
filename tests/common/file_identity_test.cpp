// Saving a file keeps what belongs to it: its access control list, its
// extended attributes, its other hard links, its owner, its place as a
// mount point, and its permissions, also in a folder where the user may
// write the file but create nothing. Each case runs through both ways of
// writing, bytes at once and bytes produced piece by piece.
#include <endian.h>
#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/posix_acl_xattr.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/errors.hpp"
#include "common/file_io.hpp"
#include "support/file_size_limit.hpp"
#include "support/temp_dir.hpp"

namespace bramble {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::ScopedFileSizeLimit;
using testing::TempDir;
using testing::WriteFile;

constexpr uid_t kOtherUser = 65534;  // "nobody": owns nothing of the tests
constexpr char kAccessAcl[] = "system.posix_acl_access";
constexpr char kDefaultAcl[] = "system.posix_acl_default";

// The tags of an ACL entry in the kernel's xattr layout.
enum AclTag : uint16_t {
  kUserObj = 0x01,
  kUser = 0x02,
  kGroupObj = 0x04,
  kGroup = 0x08,
  kMask = 0x10,
  kOther = 0x20,
};

struct AclEntry {
  uint16_t tag;
  uint16_t perm;  // 4 read, 2 write, 1 execute
  uint32_t id;    // the user or group of kUser and kGroup entries
  bool operator==(const AclEntry&) const = default;
};

// The value of "system.posix_acl_access": a version header, then the
// entries sorted by tag and id, all little-endian.
std::string AclBytes(const std::vector<AclEntry>& entries) {
  posix_acl_xattr_header header{htole32(POSIX_ACL_XATTR_VERSION)};
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof(header));
  for (const AclEntry& entry : entries) {
    const bool named = entry.tag == kUser || entry.tag == kGroup;
    posix_acl_xattr_entry raw{htole16(entry.tag), htole16(entry.perm),
                              htole32(named ? entry.id : ACL_UNDEFINED_ID)};
    bytes.append(reinterpret_cast<const char*>(&raw), sizeof(raw));
  }
  return bytes;
}

std::vector<AclEntry> ParseAcl(const std::string& bytes) {
  std::vector<AclEntry> entries;
  for (size_t at = sizeof(posix_acl_xattr_header);
       at + sizeof(posix_acl_xattr_entry) <= bytes.size(); at += sizeof(posix_acl_xattr_entry)) {
    posix_acl_xattr_entry raw;
    std::memcpy(&raw, bytes.data() + at, sizeof(raw));
    const uint16_t tag = le16toh(raw.e_tag);
    const bool named = tag == kUser || tag == kGroup;
    entries.push_back({tag, le16toh(raw.e_perm), named ? le32toh(raw.e_id) : 0});
  }
  return entries;
}

// An attribute's value, or nullopt with errno set.
std::optional<std::string> Attribute(const std::string& path, const char* name) {
  char buffer[4096];
  const ssize_t size = getxattr(path.c_str(), name, buffer, sizeof(buffer));
  if (size < 0) return std::nullopt;
  return std::string(buffer, static_cast<size_t>(size));
}

bool SetAttribute(const std::string& path, const char* name, const std::string& value) {
  return setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st;
}

std::vector<std::string> Names(const std::string& folder) { return testing::NamesIn(folder); }

// The two ways a caller writes a file; the produced one hands its bytes
// over in small uneven pieces, as a page converted line by line would.
struct Writer {
  const char* name;
  void (*write)(const std::string& path, const std::string& bytes);
};

void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name; }

void WriteAtOnce(const std::string& path, const std::string& bytes) {
  WriteFileAtomic(path, bytes);
}

void WriteProduced(const std::string& path, const std::string& bytes) {
  WriteFileAtomic(path, [&bytes](ByteSink& sink) {
    for (size_t at = 0, piece = 1; at < bytes.size(); at += piece, piece = piece * 3 % 1000 + 1) {
      sink.Append(std::string_view(bytes).substr(at, piece));
    }
  });
}

class FileIdentityTest : public ::testing::TestWithParam<Writer> {
 protected:
  void Save(const std::string& path, const std::string& bytes) { GetParam().write(path, bytes); }

  void ExpectCannotCreate(const std::string& path, const std::string& bytes) {
    try {
      Save(path, bytes);
      ADD_FAILURE() << "no error for " << path;
    } catch (const BrambleError& error) {
      EXPECT_STREQ(error.what(), ("Cannot create file " + path).c_str());
    }
  }

  // Runs body in a child process as the unprivileged kOtherUser; the
  // child's exit code is body's result.
  int RunAsOtherUser(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
      if (setgroups(0, nullptr) != 0 || setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0) {
        _exit(100);
      }
      int code = 101;
      try {
        code = body();
      } catch (const std::exception& error) {
        std::fprintf(stderr, "child: %s\n", error.what());
      }
      _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  TempDir dir;
};

TEST_P(FileIdentityTest, NamedAclEntryAndTheGroupsOwnRightsStay) {
  const std::string path = dir / "Prog.java";
  WriteFile(path, "old");
  // The owning group may only read; the named user may also write, which
  // widens the mask, and with it the group bits of the mode, to rw.
  const std::vector<AclEntry> acl = {
      {kUserObj, 6, 0}, {kUser, 6, kOtherUser}, {kGroupObj, 4, 0}, {kMask, 6, 0}, {kOther, 4, 0}};
  if (!SetAttribute(path, kAccessAcl, AclBytes(acl))) {
    GTEST_SKIP() << "the temporary folder's file system takes no ACLs: " << std::strerror(errno);
  }
  const std::optional<std::string> before = Attribute(path, kAccessAcl);
  ASSERT_TRUE(before);
  ASSERT_EQ(StatOf(path).st_mode & 0777, 0664u);

  Save(path, "new");

  EXPECT_EQ(ReadFile(path), "new");
  const std::optional<std::string> after = Attribute(path, kAccessAcl);
  ASSERT_TRUE(after) << "the ACL is gone: " << std::strerror(errno);
  EXPECT_EQ(ParseAcl(*after), acl);
  EXPECT_EQ(*after, *before);
  // Without the ACL the mode's group bits alone would let the owning
  // group write.
  EXPECT_EQ(StatOf(path).st_mode & 0777, 0664u);
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"Prog.java"});
}

TEST_P(FileIdentityTest, DefaultAclOfTheFolderGivesNoOneNewAccess) {
  const std::vector<AclEntry> folder_default = {
      {kUserObj, 7, 0}, {kUser, 7, kOtherUser}, {kGroupObj, 5, 0}, {kMask, 7, 0}, {kOther, 5, 0}};
  if (!SetAttribute(dir.Path(), kDefaultAcl, AclBytes(folder_default))) {
    GTEST_SKIP() << "the temporary folder's file system takes no ACLs: " << std::strerror(errno);
  }
  // A file that gave up the ACL it inherited: only its mode counts.
  const std::string path = dir / "Prog.java";
  WriteFile(path, "old");
  ASSERT_EQ(removexattr(path.c_str(), kAccessAcl), 0);
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);

  Save(path, "new");

  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_FALSE(Attribute(path, kAccessAcl)) << "the folder's default ACL came in";
  EXPECT_EQ(errno, ENODATA);
  EXPECT_EQ(StatOf(path).st_mode & 0777, 0640u);
}

TEST_P(FileIdentityTest, UserAttributesStay) {
  const std::string probe = dir / "probe";
  WriteFile(probe, "");
  if (!SetAttribute(probe, "user.bramble.probe", "1")) {
    GTEST_SKIP() << "the temporary folder's file system takes no user attributes: "
                 << std::strerror(errno);
  }
  fs::remove(probe);
  const std::string path = dir / "Prog.java";
  WriteFile(path, "old");
  const std::string binary("tag\0with\xFF bytes", 15);
  ASSERT_TRUE(SetAttribute(path, "user.origin", binary));
  ASSERT_TRUE(SetAttribute(path, "user.empty", ""));

  Save(path, "new");

  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_EQ(Attribute(path, "user.origin"), binary);
  EXPECT_EQ(Attribute(path, "user.empty"), std::string());
}

TEST_P(FileIdentityTest, EveryHardLinkSeesTheNewContent) {
  const std::string path = dir / "Prog.java";
  const std::string other = dir / "Copy.java";
  WriteFile(path, "old content, longer than the new one");
  ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  const ino_t inode = StatOf(path).st_ino;

  Save(path, "new");

  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_EQ(ReadFile(other), "new");
  EXPECT_EQ(StatOf(path).st_ino, inode);
  EXPECT_EQ(StatOf(path).st_nlink, 2u);
  EXPECT_EQ(StatOf(path).st_mode & 0777, 0640u);
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"Copy.java", "Prog.java"}));
}

TEST_P(FileIdentityTest, FullDiskLeavesAFileWrittenInPlaceAsItWas) {
  // The second link makes the write go in place; the size limit plays a
  // disk that fills after 16 KB.
  const std::string path = dir / "Prog.java";
  const std::string other = dir / "Copy.java";
  const std::string old(10 * 1024, 'o');
  WriteFile(path, old);
  ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
  {
    ScopedFileSizeLimit limit(16 * 1024);
    ExpectCannotCreate(path, std::string(64 * 1024, 'n'));
    EXPECT_EQ(ReadFile(path), old);
    // What still fits is written.
    Save(path, std::string(12 * 1024, 'f'));
  }
  EXPECT_EQ(ReadFile(other), std::string(12 * 1024, 'f'));
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"Copy.java", "Prog.java"}));
}

TEST_P(FileIdentityTest, FileOfAnotherUserStaysTheirs) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const std::string path = dir / "Prog.java";
  WriteFile(path, "old");
  ASSERT_EQ(chown(path.c_str(), kOtherUser, kOtherUser), 0);
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  const ino_t inode = StatOf(path).st_ino;

  Save(path, "new");

  EXPECT_EQ(ReadFile(path), "new");
  // Root may hand the new file over, so the save stays all-or-nothing: a
  // new file takes the name rather than the old one being overwritten.
  EXPECT_NE(StatOf(path).st_ino, inode);
  EXPECT_EQ(StatOf(path).st_uid, kOtherUser);
  EXPECT_EQ(StatOf(path).st_gid, kOtherUser);
  EXPECT_EQ(StatOf(path).st_mode & 0777, 0640u);
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"Prog.java"});
}

TEST_P(FileIdentityTest, WritableFileOfAnotherUserInAStickyFolderIsSavedAndStaysTheirs) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
  // Like /tmp: anyone may create files, only owners may replace them.
  ASSERT_EQ(chmod(dir.Path().c_str(), 01777), 0);
  const std::string path = dir / "shared.ini";
  WriteFile(path, "[General]\nold=1\n");
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);
  const ino_t inode = StatOf(path).st_ino;

  EXPECT_EQ(RunAsOtherUser([&] {
              Save(path, "[General]\nnew=1\n");
              return 0;
            }),
            0);

  EXPECT_EQ(ReadFile(path), "[General]\nnew=1\n");
  EXPECT_EQ(StatOf(path).st_uid, 0u);
  EXPECT_EQ(StatOf(path).st_ino, inode);
  EXPECT_EQ(StatOf(path).st_mode & 0777, 0666u);
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"shared.ini"});
}

TEST_P(FileIdentityTest, WritableFileInAFolderThatCannotBeWrittenIsSaved) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
  // The folder is root's and closed to others; the file in it is theirs.
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
  const std::string path = dir / "Bramble.ini";
  WriteFile(path, "[General]\nMaximize=0\n");
  ASSERT_EQ(chown(path.c_str(), kOtherUser, kOtherUser), 0);
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);

  EXPECT_EQ(RunAsOtherUser([&] {
              Save(path, "[General]\nMaximize=1\n");
              // A new file still needs the folder's consent.
              try {
                Save(dir / "New.ini", "x");
                return 2;
              } catch (const BrambleError&) {
              }
              return 0;
            }),
            0);

  EXPECT_EQ(ReadFile(path), "[General]\nMaximize=1\n");
  EXPECT_EQ(StatOf(path).st_uid, kOtherUser);
  EXPECT_EQ(StatOf(path).st_mode & 0777, 0644u);
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"Bramble.ini"});
}

TEST_P(FileIdentityTest, FileTheUserMayNotWriteIsRefusedThoughTheFolderIsOpen) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
  // In each folder the user may create and rename files, so only the
  // file's own permission can refuse the save.
  struct Case {
    const char* folder;
    uid_t owner;  // of both the folder and the file
    mode_t folder_mode;
    mode_t file_mode;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"roots",  0,          0777, 0644},  // someone else's file, readable
      {"own",    kOtherUser, 0755, 0444},  // the user's own, made read-only
  };
  // clang-format on
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
  for (const Case& c : cases) {
    const std::string folder = dir / c.folder;
    const std::string path = folder + "/Prog.java";
    fs::create_directory(folder);
    WriteFile(path, "old");
    ASSERT_EQ(chown(folder.c_str(), c.owner, c.owner), 0);
    ASSERT_EQ(chown(path.c_str(), c.owner, c.owner), 0);
    ASSERT_EQ(chmod(folder.c_str(), c.folder_mode), 0);
    ASSERT_EQ(chmod(path.c_str(), c.file_mode), 0);

    EXPECT_EQ(RunAsOtherUser([&] {
                ExpectCannotCreate(path, "new");
                return ::testing::Test::HasFailure() ? 2 : 0;
              }),
              0)
        << c.folder;

    EXPECT_EQ(ReadFile(path), "old") << c.folder;
    EXPECT_EQ(StatOf(path).st_uid, c.owner) << c.folder;
    EXPECT_EQ(Names(folder), std::vector<std::string>{"Prog.java"}) << c.folder;
  }
}

TEST_P(FileIdentityTest, FileThatIsAMountPointIsWrittenThrough) {
  // A file mounted over another (as containers mount single settings
  // files) cannot be renamed over; the save must still reach it.
  const std::string mounted = dir / "outside.ini";
  const std::string path = dir / "Bramble.ini";
  WriteFile(mounted, "old");
  WriteFile(path, "hidden");
  constexpr int kCannotMount = 77;
  const pid_t child = fork();
  if (child == 0) {
    // A mount namespace of the child's own, so the mount never outlives it.
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount(mounted.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      _exit(kCannotMount);
    }
    try {
      Save(path, "new");
    } catch (const BrambleError& error) {
      std::fprintf(stderr, "child: %s\n", error.what());
      _exit(1);
    }
    _exit(ReadFile(path) == "new" ? 0 : 2);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kCannotMount) GTEST_SKIP() << "no right to mount here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFile(mounted), "new");
  EXPECT_EQ(ReadFile(path), "hidden");
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"Bramble.ini", "outside.ini"}));
}

INSTANTIATE_TEST_SUITE_P(BothWriters, FileIdentityTest,
                         ::testing::Values(Writer{"AtOnce", WriteAtOnce},
                                           Writer{"Produced", WriteProduced}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bramble
