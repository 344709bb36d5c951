#pragma once
// One INI file: the conventions shared by the settings file, the project
// settings file and the language file. A read looks at the file as it is
// now and every write goes to the file at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace bramble {

class FileBuffer;

// One value to write: WriteValues applies a list of them at once.
struct IniEntry {
  std::string section, key, value;
};

// The file's content as it was at one moment, indexed: one pass finds every
// section, and the keys of a section are indexed the first time a read asks
// for it, so any number of reads costs about one pass over the file. Copies
// share the index.
//
// Section and key names compare without regard to ASCII case. A value is
// the text after the first "=", trimmed of blanks, with one pair of
// enclosing double or single quotes removed. The first key of a name in any
// section of a name counts; keys before the first section belong to none.
class IniSnapshot {
 public:
  IniSnapshot();  // an empty file
  explicit IniSnapshot(std::string_view bytes);
  explicit IniSnapshot(FileBuffer bytes);

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view default_value) const;
  // Decimal with optional sign, or hexadecimal after "$", "0x", "0X" (no
  // sign, at most $7FFFFFFF); any other text, or a number outside the
  // 32-bit signed range, is the default.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t default_value) const;
  // Read as an integer: 0 is false, any other number true, text the default.
  bool ReadBool(std::string_view section, std::string_view key, bool default_value) const;
  // Whether the file holds the key at all (with any value, an empty one too).
  bool Has(std::string_view section, std::string_view key) const {
    return Find(section, key).has_value();
  }

  // The file was larger than its IniFile allows, so it was not read: every
  // read gives its default.
  bool TooLarge() const { return too_large_; }
  static IniSnapshot OfTooLargeFile();

 private:
  struct Index;
  // The value as a read gives it, pointing into the index; nullopt for a
  // missing section or key.
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

  std::shared_ptr<const Index> index_;
  bool too_large_ = false;
};

class IniFile {
 public:
  static constexpr uint64_t kNoSizeLimit = UINT64_MAX;
  // The largest settings or language file the editor and Setwise read: a
  // person's file is a few kilobytes, and reading a runaway one whole would
  // hold up the start for as long as it takes.
  static constexpr uint64_t kLargestSettingsFile = uint64_t{16} << 20;
  // Longest value a write accepts: far beyond any name or note, short of a
  // mistake.
  static constexpr size_t kMaxValueLength = size_t{1} << 20;

  // What the first write does when the file's folder is missing: a
  // project's settings belong beside its sources and fail with them, while
  // the editor's own settings file may live in a configuration folder that
  // no program has made yet.
  enum class MissingFolder { kFails, kCreated };

  // A file larger than largest_file is neither read (reads give the
  // defaults and the snapshot says TooLarge) nor rewritten (writes throw).
  explicit IniFile(std::string path, uint64_t largest_file = kNoSizeLimit,
                   MissingFolder missing_folder = MissingFolder::kFails);

  const std::string& Path() const { return path_; }

  // Reads never fail: a file that is missing, cannot be read, is too large
  // or is no regular file gives the default just as a missing section or
  // key does. Each read sees the file as it is now, but a file that is
  // provably unchanged since this IniFile last read it is not read again
  // (see Snapshot), so many reads in a row cost one reading.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view default_value) const;
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t default_value) const;
  bool ReadBool(std::string_view section, std::string_view key, bool default_value) const;

  // The file as it is now; never throws for the file's sake. The reading
  // is kept while the file's identity, size and change times stay the same,
  // and only when its last change lies more than two seconds before the
  // reading began: a file's times are coarser than the changes they record
  // (the kernel's clock tick, two seconds on some file systems), so a file
  // changed just before a reading could change again unseen.
  IniSnapshot Snapshot() const;
  // Whether the file is larger than this IniFile reads, by its size now.
  bool TooLarge() const;

  // An existing key gets its value in place, a new key goes to the end of
  // its section, a new section to the end of the file, a missing file is
  // created. A value goes in as it is, unless a read would give it back
  // changed (blanks at either end, or enclosed in a matching pair of
  // quotes): then it is written in double quotes, which the read removes.
  // Either way a read gives it back exactly.
  //
  // Only what reads back as written is written: a section, key or value
  // that could not be (see SectionFault, KeyFault, ValueFault) is refused
  // with a BrambleError that names it, before anything is written.
  // Throws UnableToWrite(path) when the file cannot be written, and also
  // when it exists but cannot be read in full or is too large: replacing
  // it with only the new keys would lose every other setting in it.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  // Applies the writes in order as one all-or-nothing replacement of the
  // file, so a settings file of many keys is rewritten and flushed once.
  void WriteValues(std::span<const IniEntry> entries);

 private:
  struct KeptReading;
  IniSnapshot ReadNow() const;

  std::string path_;
  uint64_t largest_file_;
  MissingFolder missing_folder_;
  // The last reading, while it is known to be the file as it is. Reads are
  // const and on one thread; keeping a reading changes nothing they see.
  mutable std::shared_ptr<const KeptReading> kept_;
};

// Why a text cannot be written as one part of an INI file so that a read
// gives it back ("holds a line break", ...); nullptr when it can.
const char* SectionFault(std::string_view section);
const char* KeyFault(std::string_view key);
const char* ValueFault(std::string_view value);

// For a file or folder name a person chose, before it is stored in a
// settings file: the box text saying why it cannot be stored ("The name
// "..." cannot be stored in the settings file: it holds a line break."),
// nullopt when it can. what names the name as the person knows it.
std::optional<std::string> NameRefusal(std::string_view name, std::string_view what = "The name");
// The same as a BrambleError, thrown before anything is stored.
void CheckStorableName(std::string_view name, std::string_view what = "The name");

// What a person is told about a settings or language file larger than
// kLargestSettingsFile: "The <what> <path> is larger than 16 MB, so it was
// not read: <consequence>."
std::string NotReadForItsSize(std::string_view what, std::string_view path,
                              std::string_view consequence);

// Parses an INI integer by the rules above; false when it is no number.
bool ParseIniInteger(std::string_view text, int32_t* out);

}  // namespace bramble
