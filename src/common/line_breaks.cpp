#include "common/line_breaks.hpp"

#include <cstdint>
#include <cstring>

namespace bramble {
namespace {

constexpr unsigned char kCr = '\r';
constexpr unsigned char kLf = '\n';

// These functions run over whole source files on every load and save, so
// they copy runs of bytes in bulk and look at single bytes only where a
// line break has to change.

// Room for the CR that every LF of a typical LF file gains; a file of
// shorter lines still works, the string then grows once or twice.
size_t PageReserve(size_t size) { return size + size / 16 + 16; }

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
  const auto* p = reinterpret_cast<const unsigned char*>(file_bytes.data());
  const size_t n = file_bytes.size();
  std::string page;
  size_t run_start = 0;  // first byte not yet copied
  size_t i = 0;
  // A CR LF pair stays inside the copied run, so a CR LF file is copied in
  // one piece.
  while (i < n) {
    const unsigned char c = p[i];
    if (c > kCr || (c != kCr && c != kLf)) {
      ++i;
      continue;
    }
    if (c == kCr && i + 1 < n && p[i + 1] == kLf) {
      i += 2;
      continue;
    }
    if (page.capacity() == 0) page.reserve(PageReserve(n));
    page.append(file_bytes.data() + run_start, i - run_start);
    page.append("\r\n", 2);
    ++i;
    run_start = i;
  }
  if (run_start == 0) return std::string(file_bytes);
  page.append(file_bytes.data() + run_start, n - run_start);
  return page;
}

std::string FromPageText(std::string_view page_bytes, LineBreak style) {
  if (style == LineBreak::kCrLf) return std::string(page_bytes);
  const char* data = page_bytes.data();
  const size_t n = page_bytes.size();
  std::string file;
  file.reserve(n);
  size_t run_start = 0;
  size_t i = 0;
  while (i < n) {
    const void* found = std::memchr(data + i, kCr, n - i);
    if (!found) break;
    const size_t cr = static_cast<size_t>(static_cast<const char*>(found) - data);
    if (cr + 1 >= n || static_cast<unsigned char>(data[cr + 1]) != kLf) {
      i = cr + 1;  // a lone CR passes through
      continue;
    }
    if (style == LineBreak::kLf) {
      // Drop the CR; the LF starts the next run.
      file.append(data + run_start, cr - run_start);
      run_start = cr + 1;
    } else {
      // Keep the CR; drop the LF.
      file.append(data + run_start, cr + 1 - run_start);
      run_start = cr + 2;
    }
    i = cr + 2;
  }
  file.append(data + run_start, n - run_start);
  return file;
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
