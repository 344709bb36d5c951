#include "common/text_encoding.hpp"

#include <iconv.h>
#include <uchardet.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "common/file_io.hpp"

namespace bramble {
namespace {

// One row per encoding; Reopen with Encoding lists them in this order.
// Where a detected encoding has a wider relative that Java and glibc both
// know (the Windows code pages of the East Asian encodings), a file that
// uses the wider one's characters is still taken, under the wider name.
// clang-format off
constexpr std::array<TextEncoding, 27> kEncodings = {{
  // shown          iconv           java            detected as     superset       byte order mark
  {"Shift_JIS",    "SHIFT_JIS",    "Shift_JIS",    "SHIFT_JIS",    "windows-31j", ""},
  {"windows-31j",  "CP932",        "windows-31j",  "",             "",            ""},
  {"EUC-JP",       "EUC-JP",       "EUC-JP",       "EUC-JP",       "",            ""},
  {"GB18030",      "GB18030",      "GB18030",      "GB18030",      "",            ""},
  {"Big5",         "BIG5",         "Big5",         "BIG5",         "Big5-HKSCS",  ""},
  {"Big5-HKSCS",   "BIG5-HKSCS",   "Big5-HKSCS",   "",             "",            ""},
  {"EUC-KR",       "EUC-KR",       "EUC-KR",       "EUC-KR",       "x-windows-949", ""},
  {"x-windows-949", "CP949",       "x-windows-949", "UHC",         "",            ""},
  {"windows-1250", "CP1250",       "windows-1250", "WINDOWS-1250", "",            ""},
  {"windows-1251", "CP1251",       "windows-1251", "WINDOWS-1251", "",            ""},
  {"windows-1252", "CP1252",       "windows-1252", "WINDOWS-1252", "",            ""},
  {"windows-1253", "CP1253",       "windows-1253", "WINDOWS-1253", "",            ""},
  {"windows-1255", "CP1255",       "windows-1255", "WINDOWS-1255", "",            ""},
  {"windows-1256", "CP1256",       "windows-1256", "WINDOWS-1256", "",            ""},
  {"ISO-8859-1",   "ISO-8859-1",   "ISO-8859-1",   "ISO-8859-1",   "",            ""},
  {"ISO-8859-2",   "ISO-8859-2",   "ISO-8859-2",   "ISO-8859-2",   "",            ""},
  {"ISO-8859-5",   "ISO-8859-5",   "ISO-8859-5",   "ISO-8859-5",   "",            ""},
  {"ISO-8859-7",   "ISO-8859-7",   "ISO-8859-7",   "ISO-8859-7",   "",            ""},
  {"ISO-8859-8",   "ISO-8859-8",   "ISO-8859-8",   "ISO-8859-8",   "",            ""},
  {"ISO-8859-9",   "ISO-8859-9",   "ISO-8859-9",   "ISO-8859-9",   "",            ""},
  {"ISO-8859-15",  "ISO-8859-15",  "ISO-8859-15",  "ISO-8859-15",  "",            ""},
  {"KOI8-R",       "KOI8-R",       "KOI8-R",       "KOI8-R",       "",            ""},
  {"KOI8-U",       "KOI8-U",       "KOI8-U",       "KOI8-U",       "",            ""},
  {"IBM866",       "IBM866",       "IBM866",       "IBM866",       "",            ""},
  {"TIS-620",      "TIS-620",      "TIS-620",      "TIS-620",      "",            ""},
  {"UTF-16LE",     "UTF-16LE",     "UTF-16",       "",             "",            "\xFF\xFE"},
  {"UTF-16BE",     "UTF-16BE",     "UTF-16",       "",             "",            "\xFE\xFF"},
}};
// clang-format on

constexpr size_t kBufferSize = 64 * 1024;

struct IconvDeleter {
  void operator()(void* converter) const { iconv_close(static_cast<iconv_t>(converter)); }
};

void* OpenConverter(std::string_view to, std::string_view from) {
  const iconv_t converter = iconv_open(std::string(to).c_str(), std::string(from).c_str());
  // Every row names a conversion glibc has; a missing one is a broken
  // installation, not a file's fault.
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    throw std::logic_error("No conversion from " + std::string(from) + " to " + std::string(to));
  }
  return converter;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x | 0x20) == (y | 0x20);
         });
}

// The length of the UTF-8 character whose first byte is lead.
size_t Utf8Length(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

// Compares what it is handed with the bytes it expects, for a round trip
// that keeps no second copy of the file.
class CompareSink : public ByteSink {
 public:
  explicit CompareSink(std::string_view expected) : expected_(expected) {}
  void Append(std::string_view bytes) override {
    same_ = same_ && expected_.substr(at_, bytes.size()) == bytes;
    at_ += bytes.size();
  }
  bool SameWhole() const { return same_ && at_ == expected_.size(); }

 private:
  std::string_view expected_;
  size_t at_ = 0;
  bool same_ = true;
};

std::string DetectorAnswer(std::string_view bytes) {
  const std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(
      uchardet_new(), uchardet_delete);
  if (uchardet_handle_data(detector.get(), bytes.data(), bytes.size()) != 0) return "";
  uchardet_data_end(detector.get());
  const char* name = uchardet_get_charset(detector.get());
  return name ? name : "";
}

}  // namespace

std::span<const TextEncoding> TextEncodings() { return kEncodings; }

const TextEncoding* EncodingNamed(std::string_view shown_name) {
  for (const TextEncoding& encoding : kEncodings) {
    if (SameName(encoding.shown_name, shown_name)) return &encoding;
  }
  return nullptr;
}

std::optional<const TextEncoding*> DetectEncoding(std::string_view bytes) {
  const TextEncoding* found = nullptr;
  for (const TextEncoding& encoding : kEncodings) {
    if (!encoding.byte_order_mark.empty() && bytes.starts_with(encoding.byte_order_mark)) {
      found = &encoding;
    }
  }
  if (!found) {
    const std::string answer = DetectorAnswer(bytes);
    for (const TextEncoding& encoding : kEncodings) {
      if (!encoding.detected_as.empty() && SameName(encoding.detected_as, answer)) {
        found = &encoding;
      }
    }
  }
  // A superset is only tried once; the table has no chains.
  if (found && RoundTrips(*found, bytes)) return found;
  if (found && !found->superset.empty()) {
    const TextEncoding* wider = EncodingNamed(found->superset);
    if (wider && RoundTrips(*wider, bytes)) return wider;
  }
  return std::nullopt;
}

std::optional<std::string> DecodeText(const TextEncoding& encoding, std::string_view bytes) {
  if (bytes.starts_with(encoding.byte_order_mark)) {
    bytes.remove_prefix(encoding.byte_order_mark.size());
  }
  const std::unique_ptr<void, IconvDeleter> converter(OpenConverter("UTF-8", encoding.iconv_name));
  const iconv_t cd = static_cast<iconv_t>(converter.get());
  std::string text(bytes.size() + bytes.size() / 2 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  size_t in_left = bytes.size();
  size_t written = 0;
  for (;;) {
    char* out = text.data() + written;
    size_t out_left = text.size() - written;
    const size_t result = iconv(cd, in_left ? &in : nullptr, &in_left, &out, &out_left);
    written = text.size() - out_left;
    if (result != static_cast<size_t>(-1)) {
      if (in_left == 0) break;
      continue;
    }
    if (errno != E2BIG) return std::nullopt;  // EILSEQ, or EINVAL: cut off mid-character
    text.resize(text.size() * 2);
  }
  text.resize(written);
  return text;
}

bool RoundTrips(const TextEncoding& encoding, std::string_view bytes) {
  if (!bytes.starts_with(encoding.byte_order_mark)) return false;
  const std::optional<std::string> text = DecodeText(encoding, bytes);
  if (!text) return false;
  CompareSink compare(bytes);
  try {
    EncodingSink sink(encoding, compare);
    sink.Append(*text);
    sink.Finish();
  } catch (const CannotEncode&) {
    return false;
  }
  return compare.SameWhole();
}

EncodingSink::EncodingSink(const TextEncoding& encoding, ByteSink& out)
    : converter_(OpenConverter(encoding.iconv_name, "UTF-8")), out_(out) {
  buffer_.resize(kBufferSize);
  if (!encoding.byte_order_mark.empty()) out_.Append(encoding.byte_order_mark);
}

EncodingSink::~EncodingSink() { IconvDeleter()(converter_); }

void EncodingSink::Append(std::string_view text) {
  if (pending_.empty()) return Convert(text);
  // Complete the split character first, then go on from the piece.
  const size_t take = std::min(text.size(), Utf8Length(pending_[0]) - pending_.size());
  pending_.append(text.substr(0, take));
  text.remove_prefix(take);
  if (pending_.size() < Utf8Length(pending_[0])) return;
  const std::string whole = std::move(pending_);
  pending_.clear();
  Convert(whole);
  Convert(text);
}

void EncodingSink::Finish() {
  if (!pending_.empty()) throw CannotEncode(pending_);
}

void EncodingSink::Convert(std::string_view text) {
  const iconv_t cd = static_cast<iconv_t>(converter_);
  char* in = const_cast<char*>(text.data());
  size_t in_left = text.size();
  while (in_left > 0) {
    char* out = buffer_.data();
    size_t out_left = buffer_.size();
    const size_t result = iconv(cd, &in, &in_left, &out, &out_left);
    const int error = errno;
    out_.Append(std::string_view(buffer_.data(), buffer_.size() - out_left));
    if (result != static_cast<size_t>(-1) || error == E2BIG) continue;
    if (error == EINVAL) {  // the piece ends inside a character
      pending_.assign(in, in_left);
      return;
    }
    const size_t length = std::min(in_left, Utf8Length(static_cast<unsigned char>(*in)));
    throw CannotEncode(std::string(in, length));
  }
}

std::string EncodeText(const TextEncoding& encoding, std::string_view text) {
  struct StringSink : ByteSink {
    std::string bytes;
    void Append(std::string_view piece) override { bytes.append(piece); }
  } sink;
  EncodingSink encoder(encoding, sink);
  encoder.Append(text);
  encoder.Finish();
  return std::move(sink.bytes);
}

}  // namespace bramble
