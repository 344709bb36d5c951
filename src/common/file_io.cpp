#include "common/file_io.hpp"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>

#include "common/errors.hpp"
#include "common/paths.hpp"

namespace bramble {
namespace {

// Links deeper than this are a loop, as the kernel's own limit says.
constexpr int kMaxLinkDepth = 40;
// Part of the target's name kept in the temporary name, so that the
// temporary name stays below the file system's 255-byte name limit.
constexpr size_t kMaxTempStemLength = 200;

// Follows a chain of symbolic links to the path that is finally replaced,
// so the links themselves stay links. A dangling link yields its missing
// target, which the write then creates. False for a loop or an unreadable
// link.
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

bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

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

// Creates a fresh temporary file beside target. The mode 0666 lets the
// kernel apply the umask (and a default ACL of the folder) exactly as a
// plain create of a new file would.
int CreateTempFile(const std::string& target, std::string* temp_path) {
  static constexpr char kAlphabet[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string stem = ExtractFileName(target).substr(0, kMaxTempStemLength);
  const std::string prefix = ExtractFilePath(target) + "." + stem + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = prefix;
    uint64_t bits = NextRandom();
    for (int i = 0; i < 6; ++i, bits /= sizeof(kAlphabet) - 1) {
      candidate += kAlphabet[bits % (sizeof(kAlphabet) - 1)];
    }
    int fd;
    do {
      fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
      *temp_path = std::move(candidate);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// Flushes the folder so that the rename itself survives a crash; a folder
// that cannot be flushed does not make the write fail.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Collects small pieces into large writes; a piece larger than the buffer
// goes to the file directly.
class BufferedFileSink : public ByteSink {
 public:
  explicit BufferedFileSink(int fd) : fd_(fd), buffer_(new char[kCapacity]) {}

  void Append(std::string_view bytes) override {
    if (!ok_) return;
    if (used_ + bytes.size() > kCapacity) Flush();
    if (bytes.size() >= kCapacity) {
      ok_ = ok_ && WriteAll(fd_, bytes);
      return;
    }
    std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }

  bool Finish() {
    Flush();
    return ok_;
  }

 private:
  static constexpr size_t kCapacity = 256 * 1024;
  void Flush() {
    if (ok_ && used_ > 0) ok_ = WriteAll(fd_, std::string_view(buffer_.get(), used_));
    used_ = 0;
  }

  int fd_;
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;
  bool ok_ = true;
};

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path) {
  int fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return std::nullopt;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return std::nullopt;
  }
  std::string bytes;
  // The size is a hint only: reading goes on to the end of the file.
  const size_t hint = S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) : 0;
  bytes.resize(hint + 1);
  size_t used = 0;
  for (;;) {
    if (used == bytes.size()) bytes.resize(bytes.size() * 2 + 4096);
    const ssize_t got = read(fd, bytes.data() + used, bytes.size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    used += static_cast<size_t>(got);
  }
  close(fd);
  bytes.resize(used);
  return bytes;
}

void WriteFileAtomic(const std::string& path, std::string_view bytes) {
  WriteFileAtomic(path, [bytes](ByteSink& sink) { sink.Append(bytes); });
}

void WriteFileAtomic(const std::string& path, const std::function<void(ByteSink&)>& produce) {
  std::string target;
  if (path.empty() || !ResolveLinks(path, &target)) throw CannotCreateFile(path);

  struct stat old;
  const bool exists = stat(target.c_str(), &old) == 0;
  if (exists) {
    // Only a regular file can be replaced by a rename; a folder or a device
    // must not be swapped for a file. A file without write permission
    // refuses the write as the platform's create would, although the rename
    // in a writable folder would succeed.
    if (!S_ISREG(old.st_mode) || access(target.c_str(), W_OK) != 0) {
      throw CannotCreateFile(path);
    }
  } else if (errno != ENOENT) {
    throw CannotCreateFile(path);
  }

  std::string temp_path;
  const int fd = CreateTempFile(target, &temp_path);
  if (fd < 0) throw CannotCreateFile(path);

  bool ok = true;
  if (exists) {
    ok = fchmod(fd, old.st_mode & 07777) == 0;
    // Keeping the owner needs privileges, so a failure is no error; the
    // mode is set again because a change of owner may clear set-id bits.
    if (ok && fchown(fd, old.st_uid, old.st_gid) == 0) ok = fchmod(fd, old.st_mode & 07777) == 0;
  }
  if (ok) {
    BufferedFileSink sink(fd);
    try {
      produce(sink);
    } catch (...) {
      close(fd);
      unlink(temp_path.c_str());
      throw;
    }
    ok = sink.Finish();
  }
  ok = ok && fdatasync(fd) == 0;
  // close() is not retried on EINTR: on Linux the descriptor is gone anyway.
  if (close(fd) != 0) ok = false;
  ok = ok && rename(temp_path.c_str(), target.c_str()) == 0;
  if (!ok) {
    unlink(temp_path.c_str());
    throw CannotCreateFile(path);
  }
  const std::string folder = ExtractFilePath(target);
  SyncFolder(folder.empty() ? "." : folder);
}

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace bramble
