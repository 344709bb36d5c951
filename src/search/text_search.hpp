#pragma once
// The search itself, shared by Find and Replace All.
//
// Matcher: the find text prepared once per search, and the scans for it. A
// byte of the text equals the find text's byte at the same place when
// (byte | mask) == value: the mask is 0x20 for an ASCII letter compared
// without case (which joins exactly its two cases) and 0 otherwise.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "search/find_text.hpp"

namespace bramble::search {

class Matcher {
 public:
  Matcher(std::string_view find, bool match_case);

  int64_t Length() const { return static_cast<int64_t>(values_.size()); }
  bool StartsWithWordCharacter() const {
    return !values_.empty() && !IsWordDelimiter(values_.front());
  }
  // Whether the find text stands at text + at (Length() bytes there).
  bool MatchesAt(const unsigned char* text, int64_t at) const;
  // The first match at a position in [from, last], or -1. Every position up
  // to last must leave room for the whole find text.
  int64_t Forward(const unsigned char* text, int64_t from, int64_t last,
                  const ScanPump& pump) const;
  // The last match at a position in [0, from], or -1.
  int64_t Backward(const unsigned char* text, int64_t from, const ScanPump& pump) const;

 private:
  int64_t ForwardBlock(const unsigned char* text, int64_t from, int64_t last) const;

  std::vector<unsigned char> masks_;
  std::vector<unsigned char> values_;
  bool exact_;  // no mask at all: a plain byte comparison will do
};

// One find text with one set of options over one text, prepared once and
// searched from any selection: FindInText is one use of it, Replace All a
// run of them over the same text.
class TextSearch {
 public:
  TextSearch(std::string_view text, std::string_view find, const FindOptions& options,
             const ScanPump& pump);
  // FindInText's result for the selection [sel_start, sel_start + sel_length).
  std::optional<int64_t> Find(int64_t sel_start, int64_t sel_length) const;

 private:
  std::optional<int64_t> Forward(int64_t origin) const;
  std::optional<int64_t> Backward(int64_t origin) const;
  bool EndsWord(int64_t p) const;

  const unsigned char* bytes_;
  int64_t size_;
  Matcher matcher_;
  FindOptions options_;
  const ScanPump& pump_;
};

}  // namespace bramble::search
