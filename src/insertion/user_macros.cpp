/*
 * Connects ten numbered settings keys to ten menu items and inserts the file behind a clicked one.
 * LoadMacroItems decides which items are shown, while MacroClick reads the settings and the file
 * afresh and does not rely on that earlier check.
 */
#include "insertion/user_macros.hpp"

#include <array>
#include <optional>
#include <string>

#include "common/errors.hpp"
#include "common/file_io.hpp"
#include "common/insert_line.hpp"
#include "common/paths.hpp"

namespace bramble::insertion {
namespace {

constexpr std::array<std::string_view, kMacroCount> kMacroItems = {
    "Macro1", "Macro2", "Macro3", "Macro4", "Macro5",
    "Macro6", "Macro7", "Macro8", "Macro9", "Macro10",
};

std::string MacroFile(const IniSnapshot& settings, int n) {
  return settings.ReadString("Macros", std::to_string(n), "");
}

}  // namespace

std::vector<std::string_view> MacroLines(std::string_view bytes) {
  // Without a NUL, find gives npos and substr keeps everything.
  bytes = bytes.substr(0, bytes.find('\0'));
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    // The lines are views into the caller's bytes, which must outlive them; MacroClick holds the
    // bytes in a local until the insertion is done.
    lines.push_back(bytes.substr(start, end - start));
    // CR LF is skipped as one break: "a\r\n\rb" gives "a", an empty line and "b".
    start = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

CommandRows UserMacros::Commands() {
  CommandRows rows;
  for (int n = 1; n <= kMacroCount; ++n) {
    rows.push_back(Row(kMacroItems[static_cast<size_t>(n - 1)], this, &UserMacros::MacroClick, n));
  }
  return rows;
}

void UserMacros::LoadMacroItems() {
  // Starts over, so a repeated call does not keep an old true.
  has_macros_ = false;
  const IniSnapshot settings = ports_.SettingsFile().Snapshot();
  for (int n = 1; n <= kMacroCount; ++n) {
    const std::string file = MacroFile(settings, n);
    const std::string_view item = kMacroItems[static_cast<size_t>(n - 1)];
    const bool exists = !file.empty() && FileExists(file);
    menus_.SetCaption(item, exists ? FileNameWithoutExt(file) : "Macro");
    menus_.SetShown(item, exists);
    has_macros_ = has_macros_ || exists;
  }
  menus_.SetShown("UserDefined1", has_macros_);
}

void UserMacros::MacroClick(int n) {
  const std::string file = MacroFile(ports_.SettingsFile().Snapshot(), n);
  // An empty key skips the read and meets the same throw as an unreadable file.
  const std::optional<std::string> bytes = file.empty() ? std::nullopt : ReadFileBytes(file);
  if (!bytes) throw CannotOpenFile(file);
  InsertLinesAboveCaret(pages_.Page(PageId::kSource), MacroLines(*bytes));
}

}  // namespace bramble::insertion
