#pragma once
// A freedesktop key file (desktop entry, mimeapps.list) edited in place:
// the lines a change does not touch stay byte for byte as they were, with
// their comments, order, blank lines and line breaks. Group and key names
// compare exactly, letter case included; "Comment[de]" is a key of its own.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bramble::desktop {

class KeyFile {
 public:
  explicit KeyFile(std::string_view bytes = {});

  // The raw value text of the key's first line in the group (blanks around
  // "=" dropped, escapes kept); nullopt when there is none.
  std::optional<std::string> Value(std::string_view group, std::string_view key) const;
  // Replaces the key's first line in the group, or adds the key at the end
  // of the group, or adds the group at the end of the file.
  void SetValue(std::string_view group, std::string_view key, std::string_view value);
  // Removes every line of the key in the group; false when there was none.
  bool Remove(std::string_view group, std::string_view key);

  std::string Bytes() const;

 private:
  struct Line {
    std::string text;   // without its line break
    std::string group;  // the group the line belongs to; "" before the first
    bool is_group = false;
    std::string line_break = "\n";  // what ended it; "" for a last line without
  };
  // The key a line sets, or "" for a comment, blank or group line.
  static std::string KeyOf(const Line& line);
  std::optional<size_t> Find(std::string_view group, std::string_view key) const;

  // Adds a line after index (or at the end); a line that had no break
  // before gets one, since another follows it now.
  void InsertLine(size_t at, Line line);

  std::vector<Line> lines_;
  std::string line_break_ = "\n";  // for new lines: the file's first break
};

}  // namespace bramble::desktop
