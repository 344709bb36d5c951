// Reading whole files, and what kind of thing a path names.
#include "common/file_io.hpp"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#include "common/file_write_parts.hpp"

namespace bramble {
namespace {

using file_write::UniqueFd;

// How much a buffer grows at least once a file turns out longer than its
// size said; small enough for files under /proc that report no size.
constexpr size_t kMinGrowth = 64 * 1024;

// O_NONBLOCK makes the open of a named pipe without a writer return at
// once instead of waiting for one; the descriptor's kind is looked at
// before anything is read. O_NOCTTY keeps a terminal device from becoming
// the editor's controlling terminal on the way.
UniqueFd OpenWithoutWaiting(const std::string& path) {
  int fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  return UniqueFd(fd);
}

// What ReadToEnd reads into: a std::string, whose growth clears the new
// bytes, or plain memory, whose growth does not.
struct StringBytes {
  std::string bytes;
  char* Data() { return bytes.data(); }
  size_t Size() const { return bytes.size(); }
  void Grow(size_t size, size_t) { bytes.resize(size); }
};
struct RawBytes {
  std::unique_ptr<char[]> data;
  size_t size = 0;
  char* Data() { return data.get(); }
  size_t Size() const { return size; }
  void Grow(size_t new_size, size_t used) {
    std::unique_ptr<char[]> grown = std::make_unique_for_overwrite<char[]>(new_size);
    if (used > 0) std::memcpy(grown.get(), data.get(), used);
    data = std::move(grown);
    size = new_size;
  }
};

// Reads fd to its end into a buffer sized from the size fstat gave, and
// returns how many bytes it read. That size is a first guess only: reading
// goes on while bytes arrive, and a regular file always reaches its end,
// unless it grows past largest.
template <typename Bytes>
size_t ReadToEnd(Bytes& bytes, int fd, const std::string& path, size_t size_hint,
                 uint64_t largest) {
  // One byte more than the size, so that reaching the end needs no growth.
  // A file that reports no size (under /proc) is read in one large first
  // step: some of them answer only a read that starts at their beginning.
  bytes.Grow(size_hint == 0 ? kMinGrowth : size_hint + 1, 0);
  size_t used = 0;
  for (;;) {
    if (used == bytes.Size()) bytes.Grow(used + std::max(used / 2, kMinGrowth), used);
    const ssize_t got = read(fd, bytes.Data() + used, bytes.Size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw CannotReadFile(path);
    }
    if (got == 0) break;
    used += static_cast<size_t>(got);
    if (used > largest) throw FileTooLarge(path);
  }
  return used;
}

}  // namespace

BrambleError CannotReadFile(std::string_view path) {
  return BrambleError("Cannot read file " + std::string(path));
}

BrambleError NotEnoughMemoryToOpen(std::string_view path) {
  return BrambleError("Not enough memory to open " + std::string(path));
}

namespace {

// A regular file opened for reading, or an invalid descriptor when there is
// none to open. Only a regular file has an end that is sure to come: a pipe
// may never be written, /dev/zero never ends, a socket or terminal waits.
UniqueFd OpenRegularFile(const std::string& path) {
  UniqueFd fd = OpenWithoutWaiting(path);
  if (!fd.Valid()) return fd;
  struct stat st;
  if (fstat(fd.Get(), &st) != 0) throw CannotReadFile(path);
  if (!S_ISREG(st.st_mode)) return UniqueFd();
  // Reads of a regular file do not wait on disks anyway, but a few file
  // systems honour the flag with EAGAIN; reading wants the plain behaviour.
  const int flags = fcntl(fd.Get(), F_GETFL);
  if (flags >= 0) fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

}  // namespace

FileTooLarge::FileTooLarge(std::string_view path)
    : BrambleError("File " + std::string(path) + " is too large") {}

std::optional<std::string> ReadFileBytes(const std::string& path) {
  return ReadFileBytes(path, UINT64_MAX);
}

namespace {

// Opens path as ReadFileBytes does and reads it whole into bytes.
template <typename Bytes>
std::optional<size_t> ReadWhole(Bytes& bytes, const std::string& path, uint64_t largest) {
  const UniqueFd fd = OpenRegularFile(path);
  if (!fd.Valid()) return std::nullopt;
  struct stat st;
  if (fstat(fd.Get(), &st) != 0) throw CannotReadFile(path);
  if (static_cast<uint64_t>(st.st_size) > largest) throw FileTooLarge(path);
  try {
    return ReadToEnd(bytes, fd.Get(), path, static_cast<size_t>(st.st_size), largest);
  } catch (const std::bad_alloc&) {
    throw NotEnoughMemoryToOpen(path);
  } catch (const std::length_error&) {
    throw NotEnoughMemoryToOpen(path);
  }
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path, uint64_t largest) {
  StringBytes bytes;
  const std::optional<size_t> size = ReadWhole(bytes, path, largest);
  if (!size) return std::nullopt;
  bytes.bytes.resize(*size);
  return std::move(bytes.bytes);
}

FileBuffer FileBuffer::Copy(std::string_view bytes) {
  std::unique_ptr<char[]> data = std::make_unique_for_overwrite<char[]>(bytes.size());
  if (!bytes.empty()) std::memcpy(data.get(), bytes.data(), bytes.size());
  return FileBuffer(std::move(data), bytes.size());
}

std::optional<FileBuffer> ReadFileBuffer(const std::string& path, uint64_t largest) {
  RawBytes bytes;
  const std::optional<size_t> size = ReadWhole(bytes, path, largest);
  if (!size) return std::nullopt;
  return FileBuffer(std::move(bytes.data), *size);
}

std::optional<FilePieces> FilePieces::Open(const std::string& path, size_t piece_size) {
  UniqueFd fd = OpenRegularFile(path);
  if (!fd.Valid()) return std::nullopt;
  struct stat st;
  if (fstat(fd.Get(), &st) != 0) throw CannotReadFile(path);
  return FilePieces(fd.Release(), path, static_cast<size_t>(st.st_size), piece_size);
}

FilePieces FilePieces::StandardInput(size_t piece_size) {
  constexpr const char* kName = "standard input";
  const int fd = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) throw CannotReadFile(kName);
  return FilePieces(fd, kName, 0, piece_size);
}

FilePieces::FilePieces(int fd, std::string path, size_t size, size_t piece_size)
    : fd_(fd),
      size_(size),
      piece_size_(piece_size),
      path_(std::move(path)),
      buffer_(new char[piece_size]) {}

FilePieces::FilePieces(FilePieces&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      size_(other.size_),
      piece_size_(other.piece_size_),
      path_(std::move(other.path_)),
      buffer_(std::move(other.buffer_)) {}

FilePieces& FilePieces::operator=(FilePieces&& other) noexcept {
  if (this == &other) return *this;
  if (fd_ >= 0) close(fd_);
  fd_ = std::exchange(other.fd_, -1);
  size_ = other.size_;
  piece_size_ = other.piece_size_;
  path_ = std::move(other.path_);
  buffer_ = std::move(other.buffer_);
  return *this;
}

FilePieces::~FilePieces() {
  if (fd_ >= 0) close(fd_);
}

std::string_view FilePieces::Next() {
  for (;;) {
    const ssize_t got = read(fd_, buffer_.get(), piece_size_);
    if (got >= 0) return {buffer_.get(), static_cast<size_t>(got)};
    if (errno != EINTR) throw CannotReadFile(path_);
  }
}

void FilePieces::Rewind() {
  if (lseek(fd_, 0, SEEK_SET) != 0) throw CannotReadFile(path_);
}

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void CreateFolders(const std::string& folder) {
  // From the top down, each "/" ends one more folder of the path.
  for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      throw CannotCreateFile(folder);
    }
    if (end == std::string::npos) break;
  }
  if (!DirectoryExists(folder)) throw CannotCreateFile(folder);
}

}  // namespace bramble
