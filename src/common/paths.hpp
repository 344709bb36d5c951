#pragma once
// Path helpers on plain strings: "/" separates folders, the file-name part
// is what follows the last "/", and only a "." after it starts an extension.
#include <string>
#include <string_view>

namespace bramble {

// Folder part including its final "/" ("" for a bare file name).
std::string ExtractFilePath(std::string_view path);
// File-name part with extension, without folder.
std::string ExtractFileName(std::string_view path);
// Replaces the extension (from the last "." of the file name on) by ext, or
// appends ext when the file name has none. ext includes its dot.
std::string ChangeFileExt(std::string_view path, std::string_view ext);
// File name without folder and without extension.
std::string FileNameWithoutExt(std::string_view path);
// Makes path absolute against cwd and folds "." and ".." parts. Trailing
// blanks are dropped, as the command-line join relies on.
std::string ExpandFileName(std::string_view path, std::string_view cwd);
// ASCII-only case-insensitive comparison.
bool SameTextAscii(std::string_view a, std::string_view b);

}  // namespace bramble
