#pragma once
// The project settings record: what the Project Settings page shows, the
// build counters and the bookmarks, as one table-driven record that can be
// read from, written to and reset without a window.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/text_page.hpp"

namespace bramble {

enum class SettingField : int {
  // clang-format off
  kDepend, kNowarn, kVerbose, kNowrite, kDeprecation, kFolderSources, kRunAs,
  kMajorVersion, kStandardVersion, kMinorVersion,
  kBuild, kBuildTime,
  kShowToolbar, kAutoIndent, kAutoRef, kKeywords, kJumpOnError, kBackupSourceCode,
  kForegroundIndex, kBackgroundIndex, kSyntaxColors,
  kName, kEmail, kHomepage, kNotes,
  kPhase,
  // Markers "1" to "9", then "0": the bookmark of digit d is kMarker0 + ...
  // use MarkerField(d) rather than arithmetic on these.
  kMarker1, kMarker2, kMarker3, kMarker4, kMarker5, kMarker6, kMarker7, kMarker8, kMarker9,
  kMarker0,
  // clang-format on
  kCount
};
constexpr int kSettingFieldCount = static_cast<int>(SettingField::kCount);
SettingField MarkerField(int digit);  // 0..9

enum class SettingType { kBool, kInt, kText };

// What a change of a field's control runs (besides showing it).
enum class SettingEffect {
  kNone,            // phase, build labels
  kBookmark,        // the bookmarks' watcher is told
  kCompilerOption,  // SetModified, clearing Compiled
  kModify,          // SetModified
  kToolbar,         // show or hide the toolbar
  kSmartRef,        // SmartRef panel handling, then SetModified
  kColors,          // ApplyEditorColors, then SetModified (the colours and the syntax box)
};

// One row per key, in the order the .jps file lists them.
struct SettingRow {
  SettingField field;
  const char* section;
  const char* key;
  SettingType type;
  int32_t number_default;    // Bool and Int: the read default (and reset value)
  const char* text_default;  // Text: the read default (and reset value)
  bool reset;                // false: ResetProjectSettings leaves it alone
  SettingEffect effect;
};
std::span<const SettingRow> SettingTable();  // kSettingFieldCount rows, by field
const SettingRow& RowOf(SettingField field);

struct SettingValue {
  int32_t number = 0;
  std::string text;
  friend bool operator==(const SettingValue&, const SettingValue&) = default;
};

class ProjectSettings {
 public:
  static ProjectSettings Defaults();  // every field at its read default

  const SettingValue& Value(SettingField field) const { return values_[Index(field)]; }
  int32_t Number(SettingField field) const { return Value(field).number; }
  bool Flag(SettingField field) const { return Value(field).number != 0; }
  const std::string& Text(SettingField field) const { return Value(field).text; }
  // Stores value after the field's own rule: version numbers are clamped to
  // -1 .. 2147483647, booleans become 0 or 1, an AutoRef outside 0 .. 2
  // becomes its default 1, and a line break or a NUL in a text becomes one
  // blank (the text fields are one-line controls and the file holds one line
  // per value).
  void Set(SettingField field, SettingValue value);
  void SetNumber(SettingField field, int32_t number) { Set(field, {number, {}}); }
  void SetText(SettingField field, std::string text) { Set(field, {0, std::move(text)}); }

  // The same record with every resettable field at its reset value.
  ProjectSettings Reset() const;

  friend bool operator==(const ProjectSettings&, const ProjectSettings&) = default;

 private:
  static size_t Index(SettingField field) { return static_cast<size_t>(field); }
  std::array<SettingValue, kSettingFieldCount> values_;
};

// The caret of the Source Code page as the file stores it, both 1-based.
struct CaretPlace {
  int32_t column = 1;  // "SourceX"
  int32_t line = 1;    // "SourceY"
  friend bool operator==(const CaretPlace&, const CaretPlace&) = default;
};

struct ProjectSettingsFile {
  ProjectSettings settings;
  CaretPlace caret;
  // [Source] Encoding: the encoding a person chose for the source with
  // Reopen with Encoding; "" (and no key) when its encoding is detected.
  std::string source_encoding;
};

// A missing or unreadable file gives every default.
ProjectSettingsFile ReadProjectSettingsFile(const std::string& path);

// "Compile the folder's other sources" for a settings file that does not
// say: on when the folder holds no other project's settings (a folder per
// applet, as applets are published), off when it does (a learner's folder
// of many small projects, where another project's error must not fail
// this one's build).
bool FolderSourcesDefault(const std::string& settings_path);
// Writes every key in table order, then the caret, in one all-or-nothing
// replacement of the file. Throws UnableToWrite(path).
void WriteProjectSettingsFile(const std::string& path, const ProjectSettings& settings,
                              CaretPlace caret, std::string_view source_encoding = "");

// Caret position for a stored place: the lengths (+2) of the first line-1
// lines plus column-1; lines past the end count as empty, and a position
// past the end of the text is the end.
int64_t CaretPosition(const TextPage& page, CaretPlace place);
// The place to store: column from the caret's line start to the selection
// end, line of the selection start.
CaretPlace CaretPlaceOf(const TextPage& page);

// The page colours by index (low 8 bits); nullopt for 16..255, which the
// window shows in its button-face colour.
std::optional<Rgb> EditorColor(int32_t index);
// The colour a person's system gives buttons, which the pages show for an
// index of 16 to 255.
inline constexpr Rgb kButtonFace{240, 240, 240};
// The colour the pages show for an index: its table entry or the button face.
Rgb PageColor(int32_t index);

// The range of a version number.
inline constexpr int32_t kLowestVersion = -1;
inline constexpr int32_t kHighestVersion = 2147483647;
// The version number a text in a version field stands for: an optional sign
// and decimal digits, blanks around them ignored, clamped into the range
// however many digits it has; any other text (an empty one too) is the
// lowest, -1.
int32_t VersionNumberOfText(std::string_view text);

// The phase list's items.
std::span<const char* const> PhaseItems();

// The "Run as" list's items, which the file stores as they are; a file
// without the key (or with another value) leaves it to the source.
std::span<const char* const> RunAsItems();

}  // namespace bramble
