#pragma once
// Whole-file reads and all-or-nothing writes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/errors.hpp"

namespace bramble {

// The bytes of a regular file (symbolic links followed), or nullopt when
// there is no regular file to open: missing, no permission, or a folder,
// named pipe, socket or device, which could block the caller or never end.
// Opening never waits. A file that fails once it is open throws
// CannotReadFile(path); one whose bytes cannot be held in memory throws
// NotEnoughMemoryToOpen(path). Reading goes on to the file's real end, so
// a file that grows while it is read, or reports no size (as files under
// /proc do), arrives whole.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Thrown for a file that is larger than its reader takes.
class FileTooLarge : public BrambleError {
 public:
  explicit FileTooLarge(std::string_view path);
};

// A file's bytes in memory of their own that is not cleared before the read
// fills it, as a std::string's would be: for a reader that takes a large
// file in one pass (the INI index).
class FileBuffer {
 public:
  FileBuffer() = default;
  static FileBuffer Copy(std::string_view bytes);
  std::string_view View() const { return {data_.get(), size_}; }

 private:
  friend std::optional<FileBuffer> ReadFileBuffer(const std::string& path, uint64_t largest);
  FileBuffer(std::unique_ptr<char[]> data, size_t size) : data_(std::move(data)), size_(size) {}
  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
};

// ReadFileBytes for a file that must hold at most largest bytes. One whose
// size says it holds more is not read at all, so a huge or sparse file
// costs nothing; one that grows past largest while it is read is dropped.
// Both throw FileTooLarge.
std::optional<std::string> ReadFileBytes(const std::string& path, uint64_t largest);
// The same into a FileBuffer.
std::optional<FileBuffer> ReadFileBuffer(const std::string& path, uint64_t largest);

// The same file read piece by piece, so a large file need not be held whole.
class FilePieces {
 public:
  static constexpr size_t kPieceSize = 1 << 20;
  // nullopt when there is no regular file to open, as for ReadFileBytes.
  // A scan that looks at each piece once reads it in smaller pieces, which
  // stay in the processor's cache between the read and the scan.
  static std::optional<FilePieces> Open(const std::string& path, size_t piece_size = kPieceSize);
  // The process's standard input, read through a copy of its descriptor,
  // named "standard input" in errors; its Size is 0 and a pipe cannot
  // Rewind. Throws CannotReadFile when the descriptor cannot be copied.
  static FilePieces StandardInput(size_t piece_size = kPieceSize);
  FilePieces(FilePieces&& other) noexcept;
  FilePieces& operator=(FilePieces&& other) noexcept;
  ~FilePieces();
  // The next bytes, at most a piece's size; empty at the end. Valid until the
  // next call. Throws CannotReadFile.
  std::string_view Next();
  // The size the file had when it was opened.
  size_t Size() const { return size_; }
  // Reads on from the file's start again. Throws CannotReadFile.
  void Rewind();

 private:
  FilePieces(int fd, std::string path, size_t size, size_t piece_size);
  int fd_;
  size_t size_;
  size_t piece_size_;
  std::string path_;
  std::unique_ptr<char[]> buffer_;
};

// "Cannot read file %s": a file that opened but failed while it was read.
BrambleError CannotReadFile(std::string_view path);
// "Not enough memory to open %s": a file too large for the memory there is.
BrambleError NotEnoughMemoryToOpen(std::string_view path);

// Writes bytes to path so that the file is either wholly the old one or
// wholly the new one: the bytes go into a temporary file in the target's
// folder, which is flushed to disk and renamed over the target. Where the
// file system allows it the temporary has no name until it is complete,
// so a crash before that leaves nothing behind; elsewhere it is named
// "." + the target's name + ".bramble-" + six letters or digits (see
// RemoveStaleTemporaries).
//
// The new file keeps what belongs to the old one: permission bits, owner
// and group where the process may set them, extended attributes and the
// access control list. A path reached through symbolic links is replaced
// at the link's final target, so the links stay.
//
// Where a rename would make the file a different one (it has other hard
// links, it belongs to another user whom this process cannot hand it to,
// its folder cannot be written, its access control list cannot be copied,
// or it is a mount point), the file is overwritten in place instead, after
// its new size has been reserved on the disk so that a full disk fails
// before the first byte changes. Such a write keeps the file's identity
// but is not all-or-nothing against a crash part-way through.
//
// A file without write permission is refused, as a plain create would
// refuse it. On failure the old file is left as it was and no temporary
// remains; throws CannotCreateFile(path).
void WriteFileAtomic(const std::string& path, std::string_view bytes);

// Where a producer hands its bytes, piece by piece.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Append(std::string_view bytes) = 0;
};

// The same all-or-nothing write for bytes that are made while they are
// written (a page converted to its file's line breaks), so a large file
// needs no second copy in memory. produce may throw; the old file stays
// and the exception passes on unchanged. When the file has to be written
// in place and that is known before producing (hard links, another
// user's file, a folder that cannot be written), the bytes are produced
// into memory first, as the space for them must be reserved before the
// old content is touched.
void WriteFileAtomic(const std::string& path, const std::function<void(ByteSink&)>& produce);

// Removes the named temporaries that writes of path left behind when the
// process writing them was killed: regular files in path's folder (after
// following links, as the write does) named "." + path's file name +
// ".bramble-" + six letters or digits, and only those that no write is
// busy with, in this process or another. Everything else in the folder
// stays, even files named much like them. Returns how many were removed;
// a file that cannot be removed is left and is no error.
int RemoveStaleTemporaries(const std::string& path);

bool FileExists(const std::string& path);       // a regular file (links followed)
bool DirectoryExists(const std::string& path);  // a folder (links followed)

// Makes folder and each missing folder above it, readable by their owner
// only (they are made for a person's own settings); folders that exist stay
// as they are. Throws CannotCreateFile(folder) when one cannot be made or
// something other than a folder stands in the way.
void CreateFolders(const std::string& folder);

// Seams for tests of the write's crash behaviour; nothing else sets them.
namespace testing_hooks {

// Makes writes use named temporaries, as on a file system without unnamed
// ones, so that path can be tested on any machine.
void ForceNamedTemporaries(bool on);

// Points of a replacing write at which a test may stop the process.
enum class WriteStage {
  kFlushed,  // the temporary is complete and on disk, not yet in place
  kLinked,   // an unnamed temporary has just got its name, not yet renamed
};
// Called at each stage reached; nullptr (the default) for none.
void SetWriteStageHook(void (*hook)(WriteStage stage));

}  // namespace testing_hooks

}  // namespace bramble
