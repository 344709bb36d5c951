// The all-or-nothing write, and the write in place for the files that a
// rename would turn into different files.
#include <errno.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

#include "common/errors.hpp"
#include "common/file_io.hpp"
#include "common/file_write_parts.hpp"
#include "common/paths.hpp"

namespace bramble {
namespace {

using file_write::CarryOver;
using file_write::Temporary;
using file_write::UniqueFd;

constexpr size_t kCopyBufferSize = 256 * 1024;

// What is known of the target before anything is written.
struct Target {
  const std::string& path;  // as the caller named it, for the error
  std::string real;         // the file at the end of any links
  bool exists = false;
  struct stat old {};
};

Target Inspect(const std::string& path) {
  Target target{path, {}, false, {}};
  if (path.empty() || !file_write::ResolveLinks(path, &target.real)) throw CannotCreateFile(path);
  target.exists = stat(target.real.c_str(), &target.old) == 0;
  if (!target.exists) {
    if (errno != ENOENT) throw CannotCreateFile(path);
    return target;
  }
  // Only a regular file can be replaced by a rename; a folder or a device
  // must not be swapped for a file. A file without write permission
  // refuses the write as the platform's create would, although the rename
  // in a writable folder would succeed.
  if (!S_ISREG(target.old.st_mode) ||
      faccessat(AT_FDCWD, target.real.c_str(), W_OK, AT_EACCESS) != 0) {
    throw CannotCreateFile(path);
  }
  return target;
}

// A rename makes the name point at a new file. Here is the case, seen
// before anything is produced, where the rest of the system would notice:
// every other name of the file would keep the old content. The others (an
// owner or ACL the new file cannot take over, a mount point) show only
// when they are tried, after the bytes are in the temporary.
bool KnownToNeedInPlace(const Target& target) { return target.exists && target.old.st_nlink > 1; }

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

bool WriteAllAt(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t written = pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
    offset += written;
  }
  return true;
}

// Copies the first size bytes of from into to, both from their start.
bool CopyBytes(int from, int to, off_t size, char* buffer) {
  for (off_t offset = 0; offset < size;) {
    const size_t want = static_cast<size_t>(std::min<off_t>(size - offset, kCopyBufferSize));
    const ssize_t got = pread(from, buffer, want, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    if (!WriteAllAt(to, std::string_view(buffer, static_cast<size_t>(got)), offset)) return false;
    offset += got;
  }
  return true;
}

// Flushes the folder so that the rename itself survives a crash; a folder
// that cannot be flushed does not make the write fail.
void SyncFolder(const std::string& target) {
  const std::string folder = ExtractFilePath(target);
  const UniqueFd fd(
      open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Valid()) fsync(fd.Get());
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

// Holds the produced bytes of a file that is written in place, whose size
// must be known before its first byte is overwritten. Running out of
// memory is the write's failure, not the producer's.
class MemorySink : public ByteSink {
 public:
  void Append(std::string_view bytes) override {
    if (!ok_) return;
    try {
      bytes_.append(bytes);
    } catch (const std::bad_alloc&) {
      Fail();
    } catch (const std::length_error&) {
      Fail();
    }
  }
  bool Ok() const { return ok_; }
  std::string_view Bytes() const { return bytes_; }

 private:
  void Fail() {
    ok_ = false;
    std::string().swap(bytes_);
  }

  std::string bytes_;
  bool ok_ = true;
};

// Makes sure that size bytes will fit in the file at fd before its old
// content is touched. The process's file size limit is the kernel's own
// test for every write, so it is asked first; then the blocks are
// reserved without changing the file's size, so a refusal leaves the file
// exactly as it was (blocks a partial reservation took beyond its end
// stay allocated to it). A file system that cannot reserve is asked for
// its free space instead.
bool ReserveSize(int fd, const struct stat& st, off_t size) {
  rlimit limit;
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(size) > limit.rlim_cur) {
    return false;
  }
  if (size == 0) return true;
  if (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) return true;
  if (errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL) return false;
  struct statvfs vfs;
  if (fstatvfs(fd, &vfs) != 0) return true;  // nothing to go by: the write will tell
  // The blocks kept for root are free to root.
  const uint64_t free_blocks = geteuid() == 0 ? vfs.f_bfree : vfs.f_bavail;
  const uint64_t free_bytes = free_blocks * vfs.f_frsize;
  const uint64_t allocated = static_cast<uint64_t>(st.st_blocks) * 512;
  const uint64_t wanted = static_cast<uint64_t>(size);
  return wanted <= allocated || wanted - allocated <= free_bytes;
}

// Overwrites the target's own content with size bytes that write_content
// puts at fd, so the file stays the same file: same inode, so every hard
// link, the owner, the attributes and the ACL stay. This is not
// all-or-nothing: the reservation makes a full disk or a size limit fail
// before the first byte changes, but an I/O error or a crash during the
// overwrite leaves a file that is part new, part old. That is the price of
// keeping the file's identity, paid only where a rename would lose it.
template <typename WriteContent>
void OverwriteInPlace(const Target& target, off_t size, WriteContent write_content) {
  int raw;
  do {
    raw = open(target.real.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (raw < 0 && errno == EINTR);
  const UniqueFd fd(raw);
  struct stat st;
  // The path may have become something else since it was looked at.
  if (!fd.Valid() || fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    throw CannotCreateFile(target.path);
  }
  const int flags = fcntl(fd.Get(), F_GETFL);
  if (flags >= 0) fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
  if (!ReserveSize(fd.Get(), st, size)) throw CannotCreateFile(target.path);
  if (!write_content(fd.Get()) || ftruncate(fd.Get(), size) != 0 || fsync(fd.Get()) != 0) {
    throw CannotCreateFile(target.path);
  }
  // A write by anyone but a privileged process clears the set-id bits;
  // the owner may put them back, as a replacing write would keep them.
  struct stat now;
  if (fstat(fd.Get(), &now) == 0 && now.st_mode != st.st_mode) fchmod(fd.Get(), st.st_mode & 07777);
}

void OverwriteWithBytes(const Target& target, std::string_view bytes) {
  OverwriteInPlace(target, static_cast<off_t>(bytes.size()),
                   [bytes](int fd) { return WriteAllAt(fd, bytes, 0); });
}

// For a file found to need the write in place only after its bytes went
// into the temporary: the temporary is the source.
void OverwriteFromTemporary(const Target& target, const Temporary& temp) {
  struct stat st;
  if (fstat(temp.Fd(), &st) != 0) throw CannotCreateFile(target.path);
  const std::unique_ptr<char[]> buffer(new (std::nothrow) char[kCopyBufferSize]);
  if (!buffer) throw CannotCreateFile(target.path);
  OverwriteInPlace(target, st.st_size,
                   [&](int fd) { return CopyBytes(temp.Fd(), fd, st.st_size, buffer.get()); });
}

// The write in place for a file known to need it before anything was
// produced: the bytes are produced into memory first. (A temporary file
// could not serve every case: the folder may be the one that cannot be
// written, and a full disk would fail the temporary rather than the
// reservation that protects the old content.)
void ProduceAndOverwrite(const Target& target, const std::function<void(ByteSink&)>& produce,
                         const std::string_view* known_bytes) {
  if (known_bytes != nullptr) return OverwriteWithBytes(target, *known_bytes);
  MemorySink sink;
  produce(sink);
  if (!sink.Ok()) throw CannotCreateFile(target.path);
  OverwriteWithBytes(target, sink.Bytes());
}

// known_bytes, when given, are what produce hands on, so the write in
// place needs no copy of them.
void Write(const std::string& path, const std::function<void(ByteSink&)>& produce,
           const std::string_view* known_bytes) {
  const Target target = Inspect(path);
  if (KnownToNeedInPlace(target)) return ProduceAndOverwrite(target, produce, known_bytes);

  Temporary temp = Temporary::Create(target.real);
  if (!temp.Valid()) {
    // A folder this user may not write, holding a file that they may.
    if (target.exists && (errno == EACCES || errno == EPERM)) {
      return ProduceAndOverwrite(target, produce, known_bytes);
    }
    throw CannotCreateFile(path);
  }
  // While it is written, the copy of a file that exists is the owner's
  // alone: the old file may be one that others must not read. A new file
  // keeps the mode its creation gave it.
  if (target.exists && fchmod(temp.Fd(), 0600) != 0) throw CannotCreateFile(path);
  {
    BufferedFileSink sink(temp.Fd());
    produce(sink);
    if (!sink.Finish()) throw CannotCreateFile(path);
  }
  if (target.exists) {
    switch (file_write::CarryOverMetadata(target.real, target.old, temp.Fd())) {
      case CarryOver::kComplete:
        break;
      case CarryOver::kFailed:
        throw CannotCreateFile(path);
      case CarryOver::kIdentityLost:
        return OverwriteFromTemporary(target, temp);
    }
  }
  // fsync, not fdatasync: the mode, owner and attributes must last too.
  if (fsync(temp.Fd()) != 0) throw CannotCreateFile(path);
  file_write::ReachStage(testing_hooks::WriteStage::kFlushed);
  const int error = temp.Replace(target.real);
  // A file that is a mount point of its own cannot be renamed over.
  if (error == EBUSY && target.exists) return OverwriteFromTemporary(target, temp);
  if (error != 0) throw CannotCreateFile(path);
  SyncFolder(target.real);
}

}  // namespace

void WriteFileAtomic(const std::string& path, std::string_view bytes) {
  Write(
      path, [bytes](ByteSink& sink) { sink.Append(bytes); }, &bytes);
}

void WriteFileAtomic(const std::string& path, const std::function<void(ByteSink&)>& produce) {
  Write(path, produce, nullptr);
}

}  // namespace bramble
