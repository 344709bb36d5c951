#pragma once
// One INI file: the conventions shared by the settings file, the project
// settings file and the language file. There is no cache: every read looks
// at the file as it is now and every write goes to the file at once.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace bramble {

// One value to write: WriteValues applies a list of them at once.
struct IniEntry {
  std::string section, key, value;
};

// The file's content as it was at one moment, for an operation that reads
// many keys at once (a whole project settings file) with one read of the
// file. Same reading rules as IniFile.
class IniSnapshot {
 public:
  explicit IniSnapshot(std::string bytes) : bytes_(std::move(bytes)) {}

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view default_value) const;
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t default_value) const;
  bool ReadBool(std::string_view section, std::string_view key, bool default_value) const;

 private:
  std::string bytes_;
};

class IniFile {
 public:
  explicit IniFile(std::string path);

  const std::string& Path() const { return path_; }

  // Section and key names compare without regard to ASCII case. A value is
  // the text after the first "=", trimmed of blanks, with one pair of
  // enclosing double or single quotes removed, cut to 2047 characters.
  // Reads never fail: a file that is missing or cannot be read gives the
  // default just as a missing section or key does.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view default_value) const;
  // Decimal with optional sign, or hexadecimal after "$", "0x", "0X" (no
  // sign, at most $7FFFFFFF); any other text, or a number outside the
  // 32-bit signed range, is the default.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t default_value) const;
  // Read as an integer: 0 is false, any other number true, text the default.
  bool ReadBool(std::string_view section, std::string_view key, bool default_value) const;

  // An existing key gets its value in place, a new key goes to the end of
  // its section, a new section to the end of the file, a missing file is
  // created. A value goes in as it is, unless a read would give it back
  // changed (blanks at either end, or enclosed in a matching pair of
  // quotes): then it is written in double quotes, which the read removes.
  // Either way a read gives back its first kMaxValueLength characters
  // exactly. The value must not hold a line break.
  // Throws UnableToWrite(path) when the file cannot be written, and also
  // when it exists but cannot be read in full: replacing it with only the
  // new keys would lose every other setting in it.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  // Applies the writes in order as one all-or-nothing replacement of the
  // file, so a settings file of many keys is rewritten and flushed once.
  void WriteValues(std::span<const IniEntry> entries);

  // The file as it is now; a missing or unreadable file, or anything that
  // is not a regular file, reads as empty. Never throws for the file's sake.
  IniSnapshot Snapshot() const;

  // Longest value text a read returns.
  static constexpr size_t kMaxValueLength = 2047;

 private:
  std::string path_;
};

// Parses an INI integer by the rules above; false when it is no number.
bool ParseIniInteger(std::string_view text, int32_t* out);

}  // namespace bramble
