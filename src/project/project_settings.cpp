#include "project/project_settings.hpp"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "common/ini_file.hpp"
#include "common/number_text.hpp"
#include "project/settings_api.hpp"

namespace bramble {
namespace {

using F = SettingField;
using T = SettingType;
using E = SettingEffect;

// File order is enum order: a row's position is its field's number.
constexpr SettingRow kSettingTable[] = {
    {F::kDepend, "CompilerOptions", "Depend", T::kBool, 0, "", true, E::kCompilerOption},
    {F::kNowarn, "CompilerOptions", "Nowarn", T::kBool, 0, "", true, E::kCompilerOption},
    {F::kVerbose, "CompilerOptions", "Verbose", T::kBool, 0, "", true, E::kCompilerOption},
    {F::kNowrite, "CompilerOptions", "Nowrite", T::kBool, 0, "", true, E::kCompilerOption},
    {F::kDeprecation, "CompilerOptions", "Deprecation", T::kBool, 0, "", true, E::kCompilerOption},
    // Read from a file without the key by FolderSourcesDefault instead.
    {F::kFolderSources, "CompilerOptions", "FolderSources", T::kBool, 1, "", true,
     E::kCompilerOption},
    // "Applet" or "Program"; "" (nothing chosen) leaves it to the source.
    {F::kRunAs, "CompilerOptions", "RunAs", T::kText, 0, "", true, E::kModify},
    {F::kMajorVersion, "VersionControl", "MajorVersion", T::kInt, 0, "", true, E::kModify},
    {F::kStandardVersion, "VersionControl", "StandardVersion", T::kInt, 0, "", true, E::kModify},
    {F::kMinorVersion, "VersionControl", "MinorVersion", T::kInt, 0, "", true, E::kModify},
    {F::kBuild, "ProgrammingInfo", "Build", T::kInt, 0, "", true, E::kNone},
    {F::kBuildTime, "ProgrammingInfo", "BuildTime", T::kInt, 0, "", true, E::kNone},
    {F::kShowToolbar, "EditorSettings", "ShowToolbar", T::kBool, 1, "", true, E::kToolbar},
    {F::kAutoIndent, "EditorSettings", "AutoIndent", T::kBool, 1, "", true, E::kModify},
    {F::kAutoRef, "EditorSettings", "AutoRef", T::kInt, 1, "", true, E::kSmartRef},
    {F::kKeywords, "EditorSettings", "Keywords", T::kBool, 1, "", false, E::kSmartRef},
    {F::kJumpOnError, "EditorSettings", "JumpOnError", T::kBool, 1, "", true, E::kModify},
    {F::kBackupSourceCode, "EditorSettings", "BackupSourceCode", T::kBool, 1, "", true, E::kModify},
    {F::kForegroundIndex, "EditorSettings", "ForegroundIndex", T::kInt, 0, "", true, E::kColors},
    {F::kBackgroundIndex, "EditorSettings", "BackgroundIndex", T::kInt, 15, "", true, E::kColors},
    // A file from before the syntax colours reads as on, as a new project starts.
    {F::kSyntaxColors, "EditorSettings", "SyntaxColours", T::kBool, 1, "", true, E::kColors},
    {F::kName, "AuthorInfo", "Name", T::kText, 0, "", true, E::kModify},
    {F::kEmail, "AuthorInfo", "Email", T::kText, 0, "", true, E::kModify},
    {F::kHomepage, "AuthorInfo", "Homepage", T::kText, 0, "", true, E::kModify},
    {F::kNotes, "AuthorInfo", "Notes", T::kText, 0, "", true, E::kModify},
    {F::kPhase, "Development", "Phase", T::kText, 0, "Analysis", true, E::kNone},
    {F::kMarker1, "Markers", "1", T::kInt, -1, "", true, E::kBookmark},
    {F::kMarker2, "Markers", "2", T::kInt, -1, "", true, E::kBookmark},
    {F::kMarker3, "Markers", "3", T::kInt, -1, "", true, E::kBookmark},
    {F::kMarker4, "Markers", "4", T::kInt, -1, "", true, E::kBookmark},
    {F::kMarker5, "Markers", "5", T::kInt, -1, "", true, E::kBookmark},
    {F::kMarker6, "Markers", "6", T::kInt, -1, "", true, E::kBookmark},
    {F::kMarker7, "Markers", "7", T::kInt, -1, "", true, E::kBookmark},
    {F::kMarker8, "Markers", "8", T::kInt, -1, "", true, E::kBookmark},
    {F::kMarker9, "Markers", "9", T::kInt, -1, "", true, E::kBookmark},
    {F::kMarker0, "Markers", "0", T::kInt, -1, "", true, E::kBookmark},
};

constexpr bool TableFollowsEnum() {
  int i = 0;
  for (const SettingRow& row : kSettingTable) {
    if (static_cast<int>(row.field) != i++) return false;
  }
  return i == kSettingFieldCount;
}
static_assert(TableFollowsEnum(), "one row per field, in enum order");

// The caret is not part of the record; it follows the record in the file.
constexpr const char* kPositionsSection = "Positions";
constexpr const char* kSourceXKey = "SourceX";
constexpr const char* kSourceYKey = "SourceY";
constexpr int32_t kCaretDefault = 1;
constexpr const char* kSourceSection = "Source";
constexpr const char* kEncodingKey = "Encoding";

constexpr SettingField kMarkerByDigit[] = {F::kMarker0, F::kMarker1, F::kMarker2, F::kMarker3,
                                           F::kMarker4, F::kMarker5, F::kMarker6, F::kMarker7,
                                           F::kMarker8, F::kMarker9};

constexpr SettingField kVersionFields[] = {F::kMajorVersion, F::kStandardVersion, F::kMinorVersion};
constexpr int32_t kAutoRefStates = 3;  // 0 unchecked, 1 checked, 2 grayed

constexpr Rgb kEditorColorTable[] = {
    {0, 0, 0},        // black
    {128, 0, 0},      // maroon
    {0, 128, 0},      // green
    {128, 128, 0},    // olive
    {0, 0, 128},      // navy
    {128, 0, 128},    // purple
    {0, 128, 128},    // teal
    {128, 128, 128},  // gray
    {192, 192, 192},  // silver
    {255, 0, 0},      // red
    {0, 255, 0},      // lime
    {255, 255, 0},    // yellow
    {0, 0, 255},      // blue
    {255, 0, 255},    // fuchsia
    {0, 255, 255},    // aqua
    {255, 255, 255},  // white
};

constexpr const char* const kRunAsItems[] = {kRunAsApplet, kRunAsProgram};

constexpr const char* const kPhaseItems[] = {"Analysis", "Design", "Implementation (alpha)",
                                             "Testing (beta)", "Complete (final)"};

SettingValue DefaultValue(const SettingRow& row) {
  if (row.type == SettingType::kText) return {0, row.text_default};
  return {row.number_default, {}};
}

bool IsVersionField(SettingField field) {
  return std::find(std::begin(kVersionFields), std::end(kVersionFields), field) !=
         std::end(kVersionFields);
}

// The text fields are one-line controls, and a line break in a value would
// start a new line of the file and so could forge keys or sections; the
// file holds no NUL either, which ends a text for many programs.
std::string OneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // CR LF: one blank
    line += (c == '\r' || c == '\n' || c == '\0') ? ' ' : c;
  }
  return line;
}

std::string FileText(const SettingRow& row, const SettingValue& value) {
  switch (row.type) {
    case SettingType::kBool:
      return value.number != 0 ? "1" : "0";
    case SettingType::kInt:
      return std::to_string(value.number);
    case SettingType::kText:
      return value.text;
  }
  return {};
}

}  // namespace

std::span<const SettingRow> SettingTable() { return kSettingTable; }

bool FolderSourcesDefault(const std::string& settings_path) {
  namespace fs = std::filesystem;
  const fs::path own(settings_path);
  const fs::path folder = own.parent_path().empty() ? fs::path(".") : own.parent_path();
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::path& other = it->path();
    std::error_code kind_error;
    if (other.extension() == ".jps" && other.filename() != own.filename() &&
        it->is_regular_file(kind_error)) {
      return false;
    }
  }
  return true;
}

const SettingRow& RowOf(SettingField field) {
  const int index = static_cast<int>(field);
  if (index < 0 || index >= kSettingFieldCount) throw std::out_of_range("no such setting field");
  return kSettingTable[index];
}

SettingField MarkerField(int digit) {
  if (digit < 0 || digit > 9) throw std::out_of_range("bookmark digit must be 0 to 9");
  return kMarkerByDigit[digit];
}

ProjectSettings ProjectSettings::Defaults() {
  ProjectSettings settings;
  for (const SettingRow& row : kSettingTable)
    settings.values_[Index(row.field)] = DefaultValue(row);
  return settings;
}

void ProjectSettings::Set(SettingField field, SettingValue value) {
  const SettingRow& row = RowOf(field);
  // Only a text field keeps text, only a number field a number, so two
  // records with the same shown values compare equal.
  if (row.type == SettingType::kText) {
    value.number = 0;
    value.text = OneLine(value.text);
  } else {
    value.text.clear();
  }
  if (row.type == SettingType::kBool) {
    value.number = value.number != 0 ? 1 : 0;
  } else if (IsVersionField(field)) {
    value.number = std::max(value.number, kLowestVersion);
  } else if (field == SettingField::kAutoRef) {
    // A state the three-state box cannot show falls back to its default
    // (checked) rather than to the nearest state: 5 or -1 is no hint at all.
    if (value.number < 0 || value.number >= kAutoRefStates) value.number = row.number_default;
  }
  values_[Index(field)] = std::move(value);
}

ProjectSettings ProjectSettings::Reset() const {
  ProjectSettings reset = *this;
  for (const SettingRow& row : kSettingTable) {
    if (row.reset) reset.values_[Index(row.field)] = DefaultValue(row);
  }
  return reset;
}

ProjectSettingsFile ReadProjectSettingsFile(const std::string& path) {
  // One read of the file serves all its keys.
  const IniSnapshot ini = IniFile(path).Snapshot();
  ProjectSettingsFile file{ProjectSettings::Defaults(), {}, {}};
  for (const SettingRow& row : kSettingTable) {
    switch (row.type) {
      case SettingType::kBool:
        file.settings.SetNumber(row.field,
                                ini.ReadBool(row.section, row.key, row.number_default != 0));
        break;
      case SettingType::kInt:
        file.settings.SetNumber(row.field,
                                ini.ReadInteger(row.section, row.key, row.number_default));
        break;
      case SettingType::kText:
        file.settings.SetText(row.field, ini.ReadString(row.section, row.key, row.text_default));
        break;
    }
  }
  const SettingRow& folder_sources = RowOf(F::kFolderSources);
  if (!ini.Has(folder_sources.section, folder_sources.key)) {
    file.settings.SetNumber(F::kFolderSources, FolderSourcesDefault(path));
  }
  file.caret.column = ini.ReadInteger(kPositionsSection, kSourceXKey, kCaretDefault);
  file.caret.line = ini.ReadInteger(kPositionsSection, kSourceYKey, kCaretDefault);
  file.source_encoding = ini.ReadString(kSourceSection, kEncodingKey, "");
  return file;
}

void WriteProjectSettingsFile(const std::string& path, const ProjectSettings& settings,
                              CaretPlace caret, std::string_view source_encoding) {
  std::vector<IniEntry> entries;
  entries.reserve(kSettingFieldCount + 2);
  for (const SettingRow& row : kSettingTable) {
    entries.push_back({row.section, row.key, FileText(row, settings.Value(row.field))});
  }
  entries.push_back({kPositionsSection, kSourceXKey, std::to_string(caret.column)});
  entries.push_back({kPositionsSection, kSourceYKey, std::to_string(caret.line)});
  // Only a choice is written, so a project whose encoding is detected keeps
  // the file it always had.
  if (!source_encoding.empty()) {
    entries.push_back({kSourceSection, kEncodingKey, std::string(source_encoding)});
  }
  // One replacement of the whole file: a failure leaves the old file as it was.
  IniFile(path).WriteValues(entries);
}

int64_t CaretPosition(const TextPage& page, CaretPlace place) {
  const int64_t lines_before = std::max<int64_t>(0, int64_t{place.line} - 1);
  const int64_t existing = std::min<int64_t>(lines_before, page.LineCount());
  // The lengths (+2) of the lines before are where the next line starts;
  // the page knows that without walking them. Lines past the end count as
  // empty: only their line breaks add up.
  int64_t position = existing > 0 ? page.LineStart(static_cast<int>(existing)) : 0;
  position += (lines_before - existing) * 2;
  // A column left of the first one means the line start.
  position += std::max<int64_t>(0, int64_t{place.column} - 1);
  return std::min(position, page.Length());
}

CaretPlace CaretPlaceOf(const TextPage& page) {
  const int64_t caret = page.SelStart() + page.SelLength();
  const int64_t caret_line_start = page.LineStart(page.LineFromPosition(caret));
  const int64_t column = caret - caret_line_start + 1;
  const int64_t line = int64_t{page.LineFromPosition(page.SelStart())} + 1;
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  return {static_cast<int32_t>(std::min(column, kMax)), static_cast<int32_t>(std::min(line, kMax))};
}

std::optional<Rgb> EditorColor(int32_t index) {
  const uint32_t low = static_cast<uint32_t>(index) & 0xFFu;
  if (low >= std::size(kEditorColorTable)) return std::nullopt;
  return kEditorColorTable[low];
}

Rgb PageColor(int32_t index) { return EditorColor(index).value_or(kButtonFace); }

int32_t VersionNumberOfText(std::string_view text) {
  return WholeNumberOfText(text, kLowestVersion, kHighestVersion, kLowestVersion);
}

std::span<const char* const> PhaseItems() { return kPhaseItems; }

std::span<const char* const> RunAsItems() { return kRunAsItems; }

}  // namespace bramble
