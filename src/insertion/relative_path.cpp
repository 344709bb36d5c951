#include "insertion/relative_path.hpp"

#include <cstddef>
#include <vector>

#include "common/paths.hpp"

namespace bramble::insertion {
namespace {

// The folder names of a folder path; the empty pieces before the first and
// after the last "/" are no names.
std::vector<std::string_view> FolderNames(std::string_view folder) {
  std::vector<std::string_view> names;
  size_t start = 0;
  while (start <= folder.size()) {
    size_t end = folder.find('/', start);
    if (end == std::string_view::npos) end = folder.size();
    if (end > start) names.push_back(folder.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

}  // namespace

std::string MakeRelativePath(std::string_view base, std::string_view target) {
  // A relative base or target has no place in the tree to walk from, and
  // the unsaved project's empty base none at all.
  if (base.empty() || target.empty() || base.front() != '/' || target.front() != '/') {
    return std::string(target);
  }
  const size_t slash = target.rfind('/');
  const std::string base_folder = ExtractFilePath(base);
  const std::vector<std::string_view> from = FolderNames(base_folder);
  const std::vector<std::string_view> to = FolderNames(target.substr(0, slash + 1));
  size_t common = 0;
  while (common < from.size() && common < to.size() && from[common] == to[common]) ++common;
  std::string result;
  for (size_t i = common; i < from.size(); ++i) result += "../";
  for (size_t i = common; i < to.size(); ++i) result.append(to[i]).append("/");
  result.append(target.substr(slash + 1));
  return result;
}

}  // namespace bramble::insertion
