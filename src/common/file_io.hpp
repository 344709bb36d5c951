#pragma once
// Whole-file reads and all-or-nothing writes.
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

bool FileExists(const std::string& path);       // a regular file (links followed)
bool DirectoryExists(const std::string& path);  // a folder (links followed)

}  // namespace bramble
