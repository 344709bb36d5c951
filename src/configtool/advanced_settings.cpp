/*
 * Maps the tool's settings to keys of an ini file and back. Loading and saving go through the same
 * table of menu switches and the same function for macro key names, so both directions agree on
 * the keys. A load reads every key from one snapshot; a save checks the macros, gathers all the
 * entries in a list and hands them to the file in a single call.
 */
#include "configtool/advanced_settings.hpp"

#include <vector>

namespace bramble::configtool {
namespace {

constexpr std::string_view kGeneral = "General";
constexpr std::string_view kMacros = "Macros";

// The three menu switches, one row each, in the order they are read and
// written.
struct SwitchKey {
  std::string_view key;
  bool AdvancedSettings::*field;
};
constexpr SwitchKey kSwitchKeys[] = {
    {"NoOptions", &AdvancedSettings::no_options},
    {"NoInsert", &AdvancedSettings::no_insert},
    {"NoRecent", &AdvancedSettings::no_recent},
};
constexpr std::string_view kSnapOn = "SnapOn";

// The array counts from 0 and the file from 1: index 0 is key "1", index 9 is key "10".
std::string MacroKey(int index) { return std::to_string(index + 1); }

}  // namespace

AdvancedSettings LoadAdvancedSettings(const IniFile& file) {
  // One read of the file for all fourteen keys.
  return LoadAdvancedSettings(file.Snapshot());
}

AdvancedSettings LoadAdvancedSettings(const IniSnapshot& snapshot) {
  AdvancedSettings settings;
  for (const SwitchKey& row : kSwitchKeys)
    settings.*row.field = snapshot.ReadBool(kGeneral, row.key, false);
  // The key and the field have opposite senses, so the default is inverted with the value: a
  // missing key reads as true and leaves snapping_disabled false.
  settings.snapping_disabled = !snapshot.ReadBool(kGeneral, kSnapOn, true);
  for (int i = 0; i < kMacroCount; ++i)
    settings.macros[i] = snapshot.ReadString(kMacros, MacroKey(i), "");
  return settings;
}

void SaveAdvancedSettings(IniFile& file, const AdvancedSettings& settings) {
  for (int i = 0; i < kMacroCount; ++i)
    CheckStorableName(settings.macros[i], "Macro " + MacroKey(i));
  std::vector<IniEntry> entries;
  for (const SwitchKey& row : kSwitchKeys)
    entries.push_back(
        {std::string(kGeneral), std::string(row.key), settings.*row.field ? "1" : "0"});
  entries.push_back(
      {std::string(kGeneral), std::string(kSnapOn), settings.snapping_disabled ? "0" : "1"});
  for (int i = 0; i < kMacroCount; ++i)
    entries.push_back({std::string(kMacros), MacroKey(i), settings.macros[i]});
  file.WriteValues(entries);
}

}  // namespace bramble::configtool

namespace bramble::configtool {

FileDialogRequest MacroBrowseRequest(std::string_view current_text) {
  FileDialogRequest request;
  request.title = "Open";
  request.filter = "Java source code (*.java)|*.java|Text files (*.txt)|*.txt|All files (*.*)|*.*";
  request.initial_path = std::string(current_text);
  return request;
}

}  // namespace bramble::configtool
