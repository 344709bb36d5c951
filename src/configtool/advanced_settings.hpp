#pragma once
// What the settings tool edits: three switches that hide the editor's menus,
// the default of window snapping and the ten user macro files, as fourteen
// keys of the editor's Bramble.ini (common/settings_location.hpp: the one
// the editor reads). No other key of the file is read, written or removed.
#include <array>
#include <string>
#include <string_view>

#include "common/dialogs.hpp"
#include "common/ini_file.hpp"

namespace bramble::configtool {

inline constexpr int kMacroCount = 10;

struct AdvancedSettings {
  bool no_options = false;
  bool no_insert = false;
  bool no_recent = false;
  // The snapping check box states the opposite of [General] SnapOn:
  // checked means the editor starts with snapping off.
  bool snapping_disabled = false;
  std::array<std::string, kMacroCount> macros;  // [Macros] "1" to "10"

  bool operator==(const AdvancedSettings&) const = default;
};

// The values as the file holds them now, with the defaults for missing keys
// (and for a missing, unreadable or too large file); never fails.
AdvancedSettings LoadAdvancedSettings(const IniFile& file);
AdvancedSettings LoadAdvancedSettings(const IniSnapshot& snapshot);

// Writes the fourteen keys in their order (NoOptions, NoInsert, NoRecent,
// SnapOn, then Macros 1 to 10; an empty macro as an empty value) in one
// all-or-nothing replacement of the file, which is created when missing.
// Throws UnableToWrite(path) and leaves the file as it was; a macro name
// the file cannot hold (a line break in it would end its line and start
// another key) is refused with a BrambleError saying why, before anything
// is written.
void SaveAdvancedSettings(IniFile& file, const AdvancedSettings& settings);

// The file dialog of a macro row's Browse button, starting at the row's
// current text.
FileDialogRequest MacroBrowseRequest(std::string_view current_text);

}  // namespace bramble::configtool
