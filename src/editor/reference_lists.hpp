#pragma once
// The two SmartRef lists: RefList, reference lines of the form NAME=VALUE,
// and KeywordList, one keyword a line. Both ship beside the program, are
// read once at start-up, sorted once, and never change afterwards.
//
// A lookup runs after every key release, so neither list is scanned then:
// each is indexed once when it is set, and a lookup costs the same with
// 20 000 lines as with 20.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace bramble::editor {

// The lines of a list file: a line ends at CR LF, at a lone CR or at a lone
// LF. A final line break opens no further line, so "a\r\n" is one line;
// empty lines between others stay.
std::vector<std::string> SplitListLines(std::string_view bytes);

// Sorts lines in case-insensitive order of the whole lines, folding ASCII
// letters to lower case and comparing every other byte by its unsigned
// value. The sort is stable: lines that differ only in the case of their
// letters keep the order they had in the file.
void SortListLines(std::vector<std::string>& lines);

// The hash of the indexes' keys (ASCII upper case); transparent, so a
// lookup can hash a view without making a key of it.
struct ListKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

class ReferenceLists {
 public:
  // Reads the lists where common/own_files.hpp finds them: beside the
  // program ("<executable without extension>.ref" and ".lst"), else in an
  // installed tree's share/bramble. A list whose file is missing, is no regular file, or fails
  // while it is read stays empty; nothing is reported, as the program runs
  // the same without either list.
  void Load(std::string_view executable_path);
  // Sets the lists from their files' lines (unsorted), sorts and indexes them.
  void SetRefList(std::vector<std::string> lines);
  void SetKeywordList(std::vector<std::string> lines);

  // In sorted order.
  const std::vector<std::string>& RefList() const { return ref_list_; }
  const std::vector<std::string>& KeywordList() const { return keyword_list_; }

  // The VALUE of the first line, in sorted order, whose NAME (the text
  // before its first "=") equals key without regard to ASCII case; "" when
  // none does. An empty key finds a line that begins with "=".
  std::string_view Reference(std::string_view key) const;
  // Whether a whole keyword line equals key without regard to ASCII case.
  bool IsKeyword(std::string_view key) const;

 private:
  // Where a line's VALUE lies in ref_list_, so the index holds no copies
  // and survives a copy or move of the lists.
  struct ValueAt {
    size_t line;
    size_t offset;
  };
  using RefIndex = std::unordered_map<std::string, ValueAt, ListKeyHash, std::equal_to<>>;
  using KeywordIndex = std::unordered_set<std::string, ListKeyHash, std::equal_to<>>;

  std::vector<std::string> ref_list_;
  std::vector<std::string> keyword_list_;
  RefIndex ref_index_;          // upper-cased NAME -> the first such line's VALUE
  KeywordIndex keyword_index_;  // upper-cased keyword lines
};

// ASCII upper case; every other byte stays as it is.
std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);

}  // namespace bramble::editor
