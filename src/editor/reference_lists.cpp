#include "editor/reference_lists.hpp"

#include <algorithm>
#include <new>
#include <optional>

#include "common/ascii.hpp"
#include "common/errors.hpp"
#include "common/file_io.hpp"
#include "common/own_files.hpp"

namespace bramble::editor {
namespace {

// Bytes compare unsigned, so that those above 127 sort after the ASCII ones.
unsigned char FoldLower(char c) { return static_cast<unsigned char>(ToAsciiLower(c)); }

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return FoldLower(x) < FoldLower(y); });
}

// The list file's lines; a file that is missing or cannot be read gives
// none.
std::vector<std::string> ReadListFile(const std::string& path) {
  try {
    const std::optional<std::string> bytes = ReadFileBytes(path);
    return bytes ? SplitListLines(*bytes) : std::vector<std::string>();
  } catch (const BrambleError&) {
    return {};
  } catch (const std::bad_alloc&) {
    return {};
  }
}

}  // namespace

std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = ToAsciiUpper(c);
  return upper;
}

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(FoldLower(c));
  return lower;
}

std::vector<std::string> SplitListLines(std::string_view bytes) {
  std::vector<std::string> lines;
  // A plain test per byte: find_first_of with a set of two looked each byte
  // up in the set, which made splitting the shipped reference list most of
  // its load at every start.
  const auto is_break = [](char c) { return c == '\r' || c == '\n'; };
  auto start = bytes.begin();
  while (start != bytes.end()) {
    const auto end = std::find_if(start, bytes.end(), is_break);
    lines.emplace_back(start, end);
    if (end == bytes.end()) break;
    const bool crlf = *end == '\r' && end + 1 != bytes.end() && end[1] == '\n';
    start = end + (crlf ? 2 : 1);
  }
  return lines;
}

void SortListLines(std::vector<std::string>& lines) {
  // The shipped lists come sorted: one pass tells, where the sort itself
  // compares every line many times over.
  if (std::is_sorted(lines.begin(), lines.end(), LessIgnoringCase)) return;
  std::stable_sort(lines.begin(), lines.end(), LessIgnoringCase);
}

void ReferenceLists::Load(std::string_view executable_path) {
  SetRefList(ReadListFile(OwnFilePath(OwnFile::kReferenceList, executable_path)));
  SetKeywordList(ReadListFile(OwnFilePath(OwnFile::kKeywordList, executable_path)));
}

void ReferenceLists::SetRefList(std::vector<std::string> lines) {
  SortListLines(lines);
  ref_list_ = std::move(lines);
  ref_index_.clear();
  ref_index_.reserve(ref_list_.size());
  for (size_t i = 0; i < ref_list_.size(); ++i) {
    const std::string& line = ref_list_[i];
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;  // no entry, never matches
    // In sorted order the first line of a NAME is the one a lookup gives,
    // so a later line of the same NAME leaves the index as it is.
    ref_index_.try_emplace(AsciiUpper(std::string_view(line).substr(0, equals)),
                           ValueAt{i, equals + 1});
  }
}

void ReferenceLists::SetKeywordList(std::vector<std::string> lines) {
  SortListLines(lines);
  keyword_list_ = std::move(lines);
  keyword_index_.clear();
  keyword_index_.reserve(keyword_list_.size());
  for (const std::string& line : keyword_list_) keyword_index_.insert(AsciiUpper(line));
}

std::string_view ReferenceLists::Reference(std::string_view key) const {
  const auto it = ref_index_.find(std::string_view(AsciiUpper(key)));
  if (it == ref_index_.end()) return {};
  return std::string_view(ref_list_[it->second.line]).substr(it->second.offset);
}

bool ReferenceLists::IsKeyword(std::string_view key) const {
  return keyword_index_.find(std::string_view(AsciiUpper(key))) != keyword_index_.end();
}

}  // namespace bramble::editor
