// The temporary file a write fills before it takes the target's place, and
// the clean-up of named ones that a killed process left.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

#include "common/file_write_parts.hpp"
#include "common/paths.hpp"

namespace bramble {
namespace {

using file_write::UniqueFd;

// Links deeper than this are a loop, as the kernel's own limit says.
constexpr int kMaxLinkDepth = 40;
// Part of the target's name kept in the temporary name, so that the
// temporary name stays below the file system's 255-byte name limit. Two
// targets whose names share their first 200 bytes share temporary names.
constexpr size_t kMaxTempStemLength = 200;
// What marks a file as one of the editor's temporaries, after the dot and
// the target's name; six characters of kNameAlphabet follow it.
constexpr std::string_view kTempMark = ".bramble-";
constexpr int kTempSuffixLength = 6;
constexpr std::string_view kNameAlphabet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kNameAttempts = 100;

std::atomic<bool> force_named_temporaries{false};
std::atomic<void (*)(testing_hooks::WriteStage)> write_stage_hook{nullptr};

// Held from a named temporary's creation until it is marked busy, and by
// the clean-up while it looks at a file, so that a clean-up in this
// process never sees a temporary in between.
std::mutex busy_mutex;

// Name suffixes need only be unlikely to collide (O_EXCL makes a collision
// harmless), not unpredictable; this never throws, unlike random_device.
uint64_t NextRandom() {
  static std::atomic<uint64_t> counter{0};
  uint64_t x = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               (static_cast<uint64_t>(getpid()) << 32) ^
               (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
  // splitmix64 finaliser
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// The folder to open for path: its folder part, or "." for a bare name.
std::string FolderToOpen(const std::string& path) {
  const std::string folder = ExtractFilePath(path);
  return folder.empty() ? "." : folder;
}

// "." + target name + ".bramble-": what every temporary of target's name
// starts with.
std::string TempPrefix(const std::string& target) {
  return "." + ExtractFileName(target).substr(0, kMaxTempStemLength) + std::string(kTempMark);
}

std::string FreshTempName(const std::string& target) {
  std::string name = TempPrefix(target);
  uint64_t bits = NextRandom();
  for (int i = 0; i < kTempSuffixLength; ++i, bits /= kNameAlphabet.size()) {
    name += kNameAlphabet[bits % kNameAlphabet.size()];
  }
  return name;
}

bool IsTempNameOf(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kTempSuffixLength || !name.starts_with(prefix)) return false;
  return name.substr(prefix.size()).find_first_not_of(kNameAlphabet) == std::string_view::npos;
}

// A lock held for as long as a temporary is written tells a clean-up to
// keep away; it belongs to the temporary's open file, so a clean-up in the
// same process, which opens the file anew, meets it as well. The kernel
// drops it when the writer dies, which is what makes a leftover stale.
void MarkBusy(int fd) { flock(fd, LOCK_EX | LOCK_NB); }

// An unnamed file in folder, which vanishes by itself if the process dies
// before it is linked. It is linked through /proc/self/fd, which any user
// may do (a link by descriptor alone needs a privilege), so without /proc
// it is not used at all.
UniqueFd OpenUnnamed(const std::string& folder) {
  static const bool can_link = access("/proc/self/fd", X_OK) == 0;
  if (!can_link || force_named_temporaries.load()) {
    errno = EOPNOTSUPP;
    return UniqueFd();
  }
  int fd;
  // Mode 0666 lets the kernel apply the umask (and a default ACL of the
  // folder) exactly as a plain create of a new file would.
  do {
    fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return UniqueFd(fd);
}

// The file systems and kernels that have no unnamed files say so in one of
// these ways; anything else is a real refusal by the folder.
bool UnnamedUnsupported(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

UniqueFd OpenNamed(const std::string& target, std::string* path) {
  const std::string folder = ExtractFilePath(target);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string candidate = folder + FreshTempName(target);
    const std::lock_guard<std::mutex> lock(busy_mutex);
    int fd;
    do {
      fd = open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
      MarkBusy(fd);
      *path = std::move(candidate);
      return UniqueFd(fd);
    }
    if (errno != EEXIST) return UniqueFd();
  }
  return UniqueFd();
}

// Gives the unnamed file at fd a fresh temporary name beside target; ""
// with errno set when that fails.
std::string LinkUnnamed(int fd, const std::string& target) {
  const std::string source = "/proc/self/fd/" + std::to_string(fd);
  const std::string folder = ExtractFilePath(target);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string candidate = folder + FreshTempName(target);
    if (linkat(AT_FDCWD, source.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return candidate;
    }
    if (errno != EEXIST) return std::string();
  }
  return std::string();
}

// Removes the entry name of the folder open at folder_fd when it is a
// regular file no one holds busy; true when it went. A file system without
// locks lets it take a temporary being written, whose save then fails
// with the old file intact.
bool RemoveIfStale(int folder_fd, const std::string& name) {
  const std::lock_guard<std::mutex> lock(busy_mutex);
  const UniqueFd fd(
      openat(folder_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat opened;
  if (!fd.Valid() || fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return false;
  if (flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return false;
  // The name must still be the file just looked at, not one that took its
  // place meanwhile.
  struct stat named;
  if (fstatat(folder_fd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
      named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
    return false;
  }
  return unlinkat(folder_fd, name.c_str(), 0) == 0;
}

}  // namespace

namespace file_write {

bool ResolveLinks(const std::string& path, std::string* out) {
  std::string current = path;
  for (int depth = 0; depth <= kMaxLinkDepth; ++depth) {
    struct stat st;
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *out = current;
      return true;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(current.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<size_t>(length) >= target.size()) return false;
    target.resize(static_cast<size_t>(length));
    // A relative link is relative to the folder that holds the link.
    if (target.front() != '/') target = ExtractFilePath(current) + target;
    current = std::move(target);
  }
  return false;
}

void ReachStage(testing_hooks::WriteStage stage) {
  if (auto* hook = write_stage_hook.load()) hook(stage);
}

Temporary Temporary::Create(const std::string& target) {
  UniqueFd fd = OpenUnnamed(FolderToOpen(target));
  if (fd.Valid()) {
    MarkBusy(fd.Get());
    return Temporary(std::move(fd), std::string());
  }
  if (!UnnamedUnsupported(errno)) return Temporary(errno);
  std::string path;
  fd = OpenNamed(target, &path);
  return fd.Valid() ? Temporary(std::move(fd), std::move(path)) : Temporary(errno);
}

Temporary::Temporary(UniqueFd fd, std::string named_path)
    : fd_(std::move(fd)), named_path_(std::move(named_path)) {}

Temporary::Temporary(Temporary&& other) noexcept
    : fd_(std::move(other.fd_)), named_path_(std::move(other.named_path_)), error_(other.error_) {
  other.named_path_.clear();
}

Temporary::~Temporary() { Discard(); }

void Temporary::Discard() {
  if (!named_path_.empty()) {
    unlink(named_path_.c_str());
    named_path_.clear();
  }
  fd_.Reset();
}

int Temporary::Replace(const std::string& target) {
  if (named_path_.empty()) {
    named_path_ = LinkUnnamed(fd_.Get(), target);
    if (named_path_.empty()) return errno;
    ReachStage(testing_hooks::WriteStage::kLinked);
  }
  if (rename(named_path_.c_str(), target.c_str()) != 0) return errno;
  named_path_.clear();
  return 0;
}

}  // namespace file_write

int RemoveStaleTemporaries(const std::string& path) {
  std::string target;
  if (path.empty() || !file_write::ResolveLinks(path, &target)) return 0;
  const std::string prefix = TempPrefix(target);
  DIR* dir = opendir(FolderToOpen(target).c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (IsTempNameOf(name, prefix) && RemoveIfStale(dirfd(dir), name)) ++removed;
  }
  closedir(dir);
  return removed;
}

namespace testing_hooks {

void ForceNamedTemporaries(bool on) { force_named_temporaries.store(on); }

void SetWriteStageHook(void (*hook)(WriteStage stage)) { write_stage_hook.store(hook); }

}  // namespace testing_hooks

}  // namespace bramble
