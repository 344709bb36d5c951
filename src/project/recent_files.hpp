#pragma once
// The recent-file list: five full paths, entry 1 the most recent. The menu
// items of "&Reopen" show it; the list itself lives here.
#include <array>
#include <string>

#include "common/ini_file.hpp"
#include "common/menu_commands.hpp"

namespace bramble::project {

constexpr int kRecentFileCount = 5;

class RecentFiles {
 public:
  // entry is 1 .. kRecentFileCount; "" when the entry holds no path.
  const std::string& Path(int entry) const { return paths_.at(entry - 1); }
  // Puts path on top unless entry 1 already holds it (ASCII case ignored);
  // the others move down one and the last falls off. An equal path further
  // down stays. true when the list changed.
  bool Push(const std::string& path);

  // [RecentFiles] "1" to "5" of the settings file.
  void Load(const IniFile& settings);
  // Writes each entry that holds a path; an entry that never held one
  // leaves its key as the file has it.
  void Store(IniFile& settings) const;
  // Each "RecentFileN" item: caption "&N  path", the path as its hint,
  // shown and enabled exactly
  // when it holds a path.
  void ShowIn(MenuCommands& menus) const;

  static std::string ItemName(int entry) { return "RecentFile" + std::to_string(entry); }

 private:
  std::array<std::string, kRecentFileCount> paths_;
};

}  // namespace bramble::project
