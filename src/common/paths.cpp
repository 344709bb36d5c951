/*
 * Paths are handled as text alone, so a path need not exist and symbolic links are not resolved.
 * ExpandFileName rebuilds a path from a stack of its parts, while the other path helpers cut at
 * the last slash or dot.
 */
#include "common/paths.hpp"

#include <vector>

#include "common/ascii.hpp"

namespace bramble {

std::string ExtractFilePath(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string ExtractFileName(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  // A dot in a folder name starts no extension: in "/a.b/c" the last dot is at 2 and the last
  // slash at 4, so ext is appended.
  const bool has_ext =
      dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  std::string result(has_ext ? path.substr(0, dot) : path);
  result += ext;
  return result;
}

std::string FileNameWithoutExt(std::string_view path) {
  return ChangeFileExt(ExtractFileName(path), "");
}

std::string ExpandFileName(std::string_view path, std::string_view cwd) {
  while (!path.empty() && path.back() == ' ') path.remove_suffix(1);
  std::string joined;
  if (!path.empty() && path.front() == '/') {
    joined = std::string(path);
  } else {
    joined = std::string(cwd);
    // An empty cwd gets the slash too, so joined is never empty and back() below is valid.
    if (joined.empty() || joined.back() != '/') joined += '/';
    joined += path;
  }
  std::vector<std::string> parts;
  std::string part;
  // Ends the part gathered so far. Doubled slashes give empty parts, which add nothing, and ".."
  // at the root is dropped: "/../a//b" gives "/a/b".
  auto flush = [&] {
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
  };
  for (char c : joined) {
    if (c == '/')
      flush();
    else
      part += c;
  }
  // No slash follows the last part, so the loop has not stored it yet.
  flush();
  std::string result;
  for (const auto& p : parts) result += "/" + p;
  if (result.empty()) result = '/';
  // A path that named a folder keeps its final delimiter.
  if (joined.back() == '/' && result.back() != '/') result += '/';
  return result;
}

bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ToAsciiLower(a[i]) != ToAsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace bramble
