#pragma once
// Whole-file reads and all-or-nothing writes.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bramble {

// The file's bytes, or nullopt when it cannot be opened for reading.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Writes bytes to path so that the file is either wholly the old one or
// wholly the new one: a temporary file in the target's folder is written,
// flushed to disk and renamed over the target. An existing file keeps its
// permission bits; a path reached through symbolic links is replaced at the
// link's final target, so the links stay. Throws CannotCreateFile(path).
void WriteFileAtomic(const std::string& path, std::string_view bytes);

// Where a producer hands its bytes, piece by piece.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Append(std::string_view bytes) = 0;
};

// The same all-or-nothing write for bytes that are made while they are
// written (a page converted to its file's line breaks), so a large file
// needs no second copy in memory. produce may throw; the old file stays.
void WriteFileAtomic(const std::string& path, const std::function<void(ByteSink&)>& produce);

bool FileExists(const std::string& path);       // a regular file (links followed)
bool DirectoryExists(const std::string& path);  // a folder (links followed)

}  // namespace bramble
