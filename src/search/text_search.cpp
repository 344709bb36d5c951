#include "search/text_search.hpp"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/ascii.hpp"

namespace bramble::search {
namespace {

// How many positions a scan covers between two calls of its pump.
constexpr int64_t kPumpBlock = int64_t{1} << 20;

}  // namespace

Matcher::Matcher(std::string_view find, bool match_case) : exact_(true) {
  masks_.reserve(find.size());
  values_.reserve(find.size());
  for (const char byte : find) {
    const auto c = static_cast<unsigned char>(byte);
    const unsigned char mask = !match_case && IsAsciiLetter(static_cast<char>(c)) ? 0x20 : 0;
    if (mask) exact_ = false;
    masks_.push_back(mask);
    values_.push_back(c | mask);
  }
}

bool Matcher::MatchesAt(const unsigned char* text, int64_t at) const {
  const unsigned char* p = text + at;
  const size_t length = values_.size();
  if (exact_) return std::memcmp(p, values_.data(), length) == 0;
  for (size_t i = 0; i < length; ++i) {
    if ((p[i] | masks_[i]) != values_[i]) return false;
  }
  return true;
}

// The scan looks at the first and the last byte of the find text at sixteen
// positions at once and compares the whole find text only where both fit,
// which on source text is rare enough that the scan runs at memory speed.
int64_t Matcher::ForwardBlock(const unsigned char* text, int64_t from, int64_t last) const {
  const int64_t tail = Length() - 1;
  int64_t p = from;
#if defined(__SSE2__)
  const __m128i first_mask = _mm_set1_epi8(static_cast<char>(masks_.front()));
  const __m128i first_value = _mm_set1_epi8(static_cast<char>(values_.front()));
  const __m128i last_mask = _mm_set1_epi8(static_cast<char>(masks_.back()));
  const __m128i last_value = _mm_set1_epi8(static_cast<char>(values_.back()));
  // Both loads stay inside the text: last leaves room for the find text,
  // so with p + 15 <= last the furthest byte read, p + 15 + tail, is at
  // most last + tail, the text's final byte.
  for (; p + 15 <= last; p += 16) {
    const __m128i firsts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + p));
    const __m128i lasts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + p + tail));
    const __m128i hits =
        _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(firsts, first_mask), first_value),
                      _mm_cmpeq_epi8(_mm_or_si128(lasts, last_mask), last_value));
    auto bits = static_cast<unsigned>(_mm_movemask_epi8(hits));
    while (bits != 0) {
      const int64_t at = p + __builtin_ctz(bits);
      if (MatchesAt(text, at)) return at;
      bits &= bits - 1;
    }
  }
#endif
  const unsigned char first_mask_byte = masks_.front();
  const unsigned char first_value_byte = values_.front();
  for (; p <= last; ++p) {
    if ((text[p] | first_mask_byte) == first_value_byte && MatchesAt(text, p)) return p;
  }
  return -1;
}

int64_t Matcher::Forward(const unsigned char* text, int64_t from, int64_t last,
                         const ScanPump& pump) const {
  for (int64_t block = from; block <= last; block += kPumpBlock) {
    const int64_t block_last = std::min(last, block + kPumpBlock - 1);
    const int64_t found = ForwardBlock(text, block, block_last);
    if (found >= 0) return found;
    if (pump && block_last < last) pump();
  }
  return -1;
}

int64_t Matcher::Backward(const unsigned char* text, int64_t from, const ScanPump& pump) const {
  const unsigned char first_mask = masks_.front();
  const unsigned char first_value = values_.front();
  int64_t until_pump = kPumpBlock;
  for (int64_t p = from; p >= 0; --p) {
    if ((text[p] | first_mask) == first_value && MatchesAt(text, p)) return p;
    if (--until_pump == 0) {
      until_pump = kPumpBlock;
      if (pump) pump();
    }
  }
  return -1;
}

}  // namespace bramble::search

namespace bramble::search {

TextSearch::TextSearch(std::string_view text, std::string_view find, const FindOptions& options,
                       const ScanPump& pump)
    : bytes_(reinterpret_cast<const unsigned char*>(text.data())),
      size_(static_cast<int64_t>(text.size())),
      matcher_(find, options.match_case),
      options_(options),
      pump_(pump) {}

std::optional<int64_t> TextSearch::Find(int64_t sel_start, int64_t sel_length) const {
  if (size_ == 0 || matcher_.Length() == 0) return std::nullopt;
  sel_start = std::clamp<int64_t>(sel_start, 0, size_);
  sel_length = std::clamp<int64_t>(sel_length, 0, size_ - sel_start);
  // A whole word starts with a letter or digit, so a find text that starts
  // with a delimiter is never one.
  if (options_.whole_word && !matcher_.StartsWithWordCharacter()) return std::nullopt;
  // Forward a match starts at or after the selection's end; backward it
  // ends at or before the selection's start.
  return options_.down ? Forward(sel_start + sel_length) : Backward(sel_start - matcher_.Length());
}

// The byte after a whole-word match delimits it, or the text ends there.
bool TextSearch::EndsWord(int64_t p) const {
  const int64_t end = p + matcher_.Length();
  return end == size_ || IsWordDelimiter(bytes_[end]);
}

std::optional<int64_t> TextSearch::Forward(int64_t origin) const {
  const int64_t last = size_ - matcher_.Length();
  if (origin > last) return std::nullopt;
  if (!options_.whole_word) {
    const int64_t p = matcher_.Forward(bytes_, origin, last, pump_);
    return p < 0 ? std::nullopt : std::optional<int64_t>(p);
  }
  // The candidates are the starts of the words after the one at the
  // origin: every later position that follows a delimiter. A match starts
  // with a letter or digit, so following a delimiter is all that is left
  // to check of a word's start.
  for (int64_t from = origin + 1; from <= last;) {
    const int64_t p = matcher_.Forward(bytes_, from, last, pump_);
    if (p < 0) return std::nullopt;
    if (IsWordDelimiter(bytes_[p - 1]) && EndsWord(p)) return p;
    from = p + 1;
  }
  return std::nullopt;
}

std::optional<int64_t> TextSearch::Backward(int64_t origin) const {
  if (origin < 0) return std::nullopt;
  if (!options_.whole_word) {
    const int64_t p = matcher_.Backward(bytes_, origin, pump_);
    return p < 0 ? std::nullopt : std::optional<int64_t>(p);
  }
  // The candidates are the starts of the word at the origin and of every
  // word before it.
  for (int64_t from = origin; from >= 0;) {
    const int64_t p = matcher_.Backward(bytes_, from, pump_);
    if (p < 0) return std::nullopt;
    if ((p == 0 || IsWordDelimiter(bytes_[p - 1])) && EndsWord(p)) return p;
    from = p - 1;
  }
  return std::nullopt;
}

}  // namespace bramble::search
