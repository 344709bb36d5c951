#include "common/text_encoding.hpp"

#include <iconv.h>
#include <uchardet.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "common/character_table.hpp"
#include "common/file_io.hpp"

namespace bramble {
namespace {

// One row per encoding; Reopen with Encoding lists them in this order.
// Where a detected encoding has a wider relative that Java and glibc both
// know (the Windows code pages of the East Asian encodings), a file that
// uses the wider one's characters is still taken, under the wider name.
// Shift_JIS is read as its Windows form from the start: glibc's strict
// Shift_JIS turns the backslash and the tilde into the yen sign and the
// overline, which Java source cannot do without.
// clang-format off
constexpr std::array<TextEncoding, 26> kEncodings = {{
  // shown          iconv           java            detected as     superset       byte order mark
  {"Shift_JIS",    "CP932",        "windows-31j",  "SHIFT_JIS",    "",            ""},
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
constexpr uint64_t kTopBits = 0x8080808080808080ull;
constexpr uint64_t kEveryOne = 0x0101010101010101ull;
constexpr uint64_t kEveryCr = 0x0D0D0D0D0D0D0D0Dull;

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

// The detector reads this much from the first line that is not ASCII; the
// round trip that follows checks the whole file.
constexpr size_t kDetectorSample = 1 << 20;

std::string DetectorAnswer(std::string_view bytes) {
  const auto wide = std::find_if(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  size_t from = static_cast<size_t>(wide - bytes.begin());
  const size_t line = bytes.substr(0, from).rfind('\n');
  from = line == std::string_view::npos ? 0 : line + 1;
  bytes = bytes.substr(from, kDetectorSample);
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

std::optional<DetectedText> DetectAndDecode(std::string_view bytes) {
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
  if (!found) return std::nullopt;
  // A superset is only tried once; the table has no chains.
  if (std::optional<std::string> text = DecodeText(*found, bytes)) {
    return DetectedText{found, std::move(*text)};
  }
  const TextEncoding* wider = found->superset.empty() ? nullptr : EncodingNamed(found->superset);
  if (!wider) return std::nullopt;
  if (std::optional<std::string> text = DecodeText(*wider, bytes)) {
    return DetectedText{wider, std::move(*text)};
  }
  return std::nullopt;
}

std::optional<const TextEncoding*> DetectEncoding(std::string_view bytes) {
  std::optional<DetectedText> detected = DetectAndDecode(bytes);
  if (!detected) return std::nullopt;
  return detected->encoding;
}

namespace {

// Decodes by glibc, whatever the bytes would encode back to.
std::optional<std::string> DecodeByIconv(const TextEncoding& encoding, std::string_view bytes) {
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

// The text of bytes when it encodes back to exactly them.
std::optional<std::string> DecodeExactly(const TextEncoding& encoding, std::string_view bytes) {
  if (!bytes.starts_with(encoding.byte_order_mark)) return std::nullopt;
  const std::string_view body = bytes.substr(encoding.byte_order_mark.size());
  if (const CharacterTable* table = CharacterTable::Of(encoding.iconv_name)) {
    return table->Decode(body);
  }
  std::optional<std::string> text = DecodeByIconv(encoding, body);
  if (!text) return std::nullopt;
  CompareSink compare(bytes);
  try {
    EncodingSink sink(encoding, compare);
    sink.Append(*text);
    sink.Finish();
  } catch (const CannotEncode&) {
    return std::nullopt;
  }
  if (!compare.SameWhole()) return std::nullopt;
  return text;
}

}  // namespace

std::optional<std::string> DecodeText(const TextEncoding& encoding, std::string_view bytes) {
  return DecodeExactly(encoding, bytes);
}

EncodingSink::EncodingSink(const TextEncoding& encoding, ByteSink& out, LineBreak breaks)
    : table_(CharacterTable::Of(encoding.iconv_name)),
      converter_(table_ ? nullptr : OpenConverter(encoding.iconv_name, "UTF-8")),
      out_(out),
      breaks_(breaks) {
  buffer_.resize(kBufferSize);
  if (!encoding.byte_order_mark.empty()) out_.Append(encoding.byte_order_mark);
}

EncodingSink::~EncodingSink() {
  if (converter_) IconvDeleter()(converter_);
}

void EncodingSink::Append(std::string_view text) {
  // The table's pass converts the line breaks itself; glibc's path gets
  // them converted first, block by block.
  if (table_ || breaks_ == LineBreak::kCrLf) return AppendText(text);
  struct Blocks : ByteSink {
    explicit Blocks(EncodingSink& sink) : sink(sink) {}
    void Append(std::string_view block) override { sink.AppendText(block); }
    EncodingSink& sink;
  } blocks(*this);
  WritePageText(text, breaks_, blocks);
}

void EncodingSink::AppendText(std::string_view text) {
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
  if (table_) return ConvertByTable(text);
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

namespace bramble {

void EncodingSink::ConvertByTable(std::string_view text) {
  // Written through a pointer into the buffer, which goes on whole; a
  // character never takes more than three bytes and the buffer is passed on
  // before fewer than kRoom are left.
  constexpr size_t kRoom = 16;
  char* const base = buffer_.data();
  const size_t capacity = buffer_.size();
  size_t used = 0;
  auto pass_on = [&] {
    out_.Append(std::string_view(base, used));
    used = 0;
  };
  const bool ascii_same = table_->AsciiSame();
  const bool convert_breaks = breaks_ != LineBreak::kCrLf;
  const uint32_t break_char = breaks_ == LineBreak::kLf ? '\n' : '\r';
  const char* const data = text.data();
  size_t at = 0;
  while (at < text.size()) {
    if (capacity - used < kRoom) pass_on();
    const auto lead = static_cast<unsigned char>(data[at]);
    if (convert_breaks && lead == '\r' && at + 1 < text.size() && data[at + 1] == '\n') {
      used += static_cast<size_t>(table_->Encode(break_char, base + used));
      at += 2;
      continue;
    }
    if (ascii_same && lead < 0x80) {
      // Eight bytes at a time while none has its top bit set nor is a CR
      // to look at; the byte at hand is taken, a lone CR too.
      const size_t limit = std::min(text.size(), at + (capacity - used));
      size_t run = at + 1;
      uint64_t word = 0;
      auto plain = [convert_breaks](uint64_t w) {
        const uint64_t cr = w ^ kEveryCr;
        return (w & kTopBits) == 0 && (!convert_breaks || ((cr - kEveryOne) & ~cr & kTopBits) == 0);
      };
      while (run + 8 <= limit && (std::memcpy(&word, data + run, 8), plain(word))) run += 8;
      while (run < limit && static_cast<unsigned char>(data[run]) < 0x80 &&
             !(convert_breaks && data[run] == '\r')) {
        ++run;
      }
      std::memcpy(base + used, data + at, run - at);
      used += run - at;
      at = run;
      continue;
    }
    // Characters of three bytes of UTF-8 (every CJK one) take the short
    // way, one after another while they last and the buffer has room; the
    // others the general one below.
    if ((lead & 0xF0) == 0xE0 && at + 3 <= text.size()) {
      const size_t stop = std::min(text.size() - 2, at + 3 * ((capacity - used - kRoom) / 3));
      do {
        const uint32_t code_point = ((static_cast<unsigned char>(data[at]) & 0x0Fu) << 12) |
                                    ((static_cast<unsigned char>(data[at + 1]) & 0x3Fu) << 6) |
                                    (static_cast<unsigned char>(data[at + 2]) & 0x3Fu);
        const int written = table_->Encode(code_point, base + used);
        if (written == 0) {
          pass_on();
          throw CannotEncode(std::string(text.substr(at, 3)));
        }
        used += static_cast<size_t>(written);
        at += 3;
      } while (at < stop && (static_cast<unsigned char>(data[at]) & 0xF0) == 0xE0);
      continue;
    }
    const size_t length = Utf8Length(lead);
    if (at + length > text.size()) {  // the piece ends inside a character
      pending_.assign(text.substr(at));
      break;
    }
    uint32_t code_point = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (size_t i = 1; i < length; ++i) {
      code_point = (code_point << 6) | (static_cast<unsigned char>(data[at + i]) & 0x3F);
    }
    const int written = length == 1 && lead >= 0x80 ? 0 : table_->Encode(code_point, base + used);
    if (written == 0) {
      pass_on();
      throw CannotEncode(std::string(text.substr(at, length)));
    }
    used += static_cast<size_t>(written);
    at += length;
  }
  pass_on();
}

}  // namespace bramble
