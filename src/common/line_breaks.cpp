#include "common/line_breaks.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/file_io.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bramble {
namespace {

constexpr unsigned char kCr = '\r';
constexpr unsigned char kLf = '\n';

// These functions run over whole source files on every load and save, so
// they find line breaks with memchr, copy the runs between them in bulk and
// touch single bytes only where a line break changes.

// Output written through a pointer into a string sized ahead, so a copied
// run costs one memcpy and no per-append bookkeeping.
class Output {
 public:
  explicit Output(size_t size) : bytes_(size, '\0'), write_(bytes_.data()) {}

  void Append(const char* data, size_t size) {
    Reserve(size);
    std::memcpy(write_, data, size);
    write_ += size;
  }
  void AppendCrLf() {
    Reserve(2);
    write_[0] = '\r';
    write_[1] = '\n';
    write_ += 2;
  }
  std::string Take() {
    bytes_.resize(static_cast<size_t>(write_ - bytes_.data()));
    return std::move(bytes_);
  }

 private:
  void Reserve(size_t size) {
    const size_t used = static_cast<size_t>(write_ - bytes_.data());
    if (bytes_.size() - used >= size) return;
    bytes_.resize(std::max(bytes_.size() * 2, used + size));
    write_ = bytes_.data() + used;
  }

  std::string bytes_;
  char* write_;
};

}  // namespace

LineBreak DetectLineBreak(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  for (size_t i = 0; i < n; ++i) {
    if (p[i] > kCr) continue;
    if (p[i] == kLf) return LineBreak::kLf;
    if (p[i] == kCr) return i + 1 < n && p[i + 1] == kLf ? LineBreak::kCrLf : LineBreak::kCr;
  }
  return LineBreak::kLf;
}

std::string ToPageText(std::string_view file_bytes) {
  const char* const begin = file_bytes.data();
  const char* const end = begin + file_bytes.size();
  // The next CR and the next LF are searched separately with memchr; each
  // search runs again only once its hit is passed, so a file without any CR
  // costs one memchr for CR in all.
  const char* next_cr = FindByte(begin, end, '\r');
  const char* next_lf = FindByte(begin, end, '\n');
  const char* run = begin;  // first byte not yet copied
  std::optional<Output> page;
  for (;;) {
    const char* at = std::min(next_cr, next_lf);
    if (at == end) break;
    if (*at == '\r' && at + 1 < end && at[1] == '\n') {
      // A CR LF pair stays inside the copied run, so a CR LF file is copied
      // in one piece.
      next_cr = FindByte(at + 1, end, '\r');
      next_lf = FindByte(at + 2, end, '\n');
      continue;
    }
    // Room for the CR that every LF of a typical LF file gains; a file of
    // shorter lines still works, the output then grows once.
    if (!page) page.emplace(file_bytes.size() + file_bytes.size() / 16 + 16);
    page->Append(run, static_cast<size_t>(at - run));
    page->AppendCrLf();
    run = at + 1;
    if (*at == '\r') {
      next_cr = FindByte(run, end, '\r');
    } else {
      next_lf = FindByte(run, end, '\n');
    }
  }
  if (!page) return std::string(file_bytes);
  page->Append(run, static_cast<size_t>(end - run));
  return page->Take();
}

namespace {

// Converts [p, end) into out: each CR LF pair becomes one LF (kLf) or one CR
// (kCr), every other byte is copied. Returns the end of the output. out
// needs 16 bytes of room past the input's length: the vector loop stores
// whole 16-byte chunks before it knows where a line break falls.
char* ConvertBlock(const char* p, const char* const end, char* out, LineBreak style) {
  const char replacement = style == LineBreak::kLf ? '\n' : '\r';
  while (p < end) {
#if defined(__SSE2__)
    if (end - p >= 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const unsigned crs =
          static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r'))));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chunk);
      if (crs == 0) {
        p += 16;
        out += 16;
        continue;
      }
      // The bytes before the first CR are in place already.
      const int before = __builtin_ctz(crs);
      p += before;
      out += before;
    }
#endif
    if (*p == '\r' && p + 1 < end && p[1] == '\n') {
      *out++ = replacement;
      p += 2;
    } else {
      *out++ = *p++;
    }
  }
  return out;
}

}  // namespace

void WritePageText(std::string_view page_bytes, LineBreak style, ByteSink& sink) {
  if (style == LineBreak::kCrLf) {
    sink.Append(page_bytes);
    return;
  }
  // The page is converted block by block into a buffer that goes to the
  // sink whole. A block never ends between the CR and the LF of one line
  // break: it grows over any CRs at its edge.
  constexpr size_t kBlock = 64 * 1024;
  constexpr size_t kSlack = 16;
  std::vector<char> buffer(kBlock + kSlack);
  const char* const end = page_bytes.data() + page_bytes.size();
  for (const char* block = page_bytes.data(); block < end;) {
    const char* block_end = block + std::min(kBlock, static_cast<size_t>(end - block));
    while (block_end < end && block_end[-1] == '\r') ++block_end;
    const size_t length = static_cast<size_t>(block_end - block);
    if (buffer.size() < length + kSlack) buffer.resize(length + kSlack);
    const char* out_end = ConvertBlock(block, block_end, buffer.data(), style);
    sink.Append({buffer.data(), static_cast<size_t>(out_end - buffer.data())});
    block = block_end;
  }
}

std::string FromPageText(std::string_view page_bytes, LineBreak style) {
  class StringSink : public ByteSink {
   public:
    explicit StringSink(size_t capacity) { text.reserve(capacity); }
    void Append(std::string_view bytes) override { text.append(bytes); }
    std::string text;
  };
  // The result is never longer than the page.
  StringSink sink(page_bytes.size());
  WritePageText(page_bytes, style, sink);
  return std::move(sink.text);
}

bool IsValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    // ASCII text, the common case, is checked eight bytes at a time.
    if (i + 8 <= n) {
      uint64_t word;
      std::memcpy(&word, p + i, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    const unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    // Lead byte: sequence length and the allowed range of the second byte
    // (Unicode table 3-7), which rules out overlong forms, surrogates and
    // code points above U+10FFFF.
    size_t length;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;  // continuation byte, C0, C1 or F5..FF as lead
    }
    if (n - i < length) return false;
    if (p[i + 1] < low || p[i + 1] > high) return false;
    for (size_t k = 2; k < length; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

}  // namespace bramble
