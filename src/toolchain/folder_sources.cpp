/*
 * Walks one folder, without descending into it, and returns its visible .java files except the
 * given source, in a repeatable order.
 */
#include "toolchain/folder_sources.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace bramble::toolchain {

std::vector<std::string> OtherSourcesOf(const std::string& source_path) {
  namespace fs = std::filesystem;
  const fs::path source(source_path);
  const std::string own_name = source.filename().string();
  std::vector<std::string> sources;
  std::error_code error;
  // The error_code overloads keep the walk from throwing: a folder that cannot be opened gives an
  // empty list, and a failed step ends the loop.
  for (fs::directory_iterator it(source.parent_path(), error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name == own_name || name.starts_with('.') || !name.ends_with(".java")) continue;
    std::error_code kind_error;
    if (!it->is_regular_file(kind_error)) continue;
    sources.push_back(it->path().string());
  }
  std::sort(sources.begin(), sources.end());
  return sources;
}

}  // namespace bramble::toolchain
