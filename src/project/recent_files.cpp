#include "project/recent_files.hpp"

#include <algorithm>

#include "common/paths.hpp"

namespace bramble::project {
namespace {

constexpr const char* kSection = "RecentFiles";

// A "&" in a caption marks the next letter as the menu accelerator; a path
// shows its own "&" as written.
std::string MenuText(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '&') escaped += '&';
    escaped += c;
  }
  return escaped;
}

}  // namespace

bool RecentFiles::Push(const std::string& path) {
  if (SameTextAscii(paths_[0], path)) return false;
  std::shift_right(paths_.begin(), paths_.end(), 1);
  paths_[0] = path;
  return true;
}

void RecentFiles::Load(const IniFile& file) {
  const IniSnapshot settings = file.Snapshot();
  for (int entry = 1; entry <= kRecentFileCount; ++entry) {
    paths_[entry - 1] = settings.ReadString(kSection, std::to_string(entry), "");
  }
}

void RecentFiles::Store(IniFile& settings) const {
  for (int entry = 1; entry <= kRecentFileCount; ++entry) {
    const std::string& path = Path(entry);
    // A path the settings file cannot hold (a line break in it would add
    // keys of its own) stays off the file; the writer would refuse it.
    if (path.empty() || ValueFault(path)) continue;
    settings.WriteString(kSection, std::to_string(entry), path);
  }
}

void RecentFiles::ShowIn(MenuCommands& menus) const {
  for (int entry = 1; entry <= kRecentFileCount; ++entry) {
    const std::string item = ItemName(entry);
    const std::string& path = Path(entry);
    menus.SetCaption(item, "&" + std::to_string(entry) + "  " + MenuText(path));
    menus.SetHint(item, path);  // the status bar shows the full path under the pointer
    menus.SetShown(item, !path.empty());
  }
}

}  // namespace bramble::project
