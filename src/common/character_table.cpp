#include "common/character_table.hpp"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

namespace bramble {
namespace {

constexpr int kLongestSequence = 3;

// Appends code point as UTF-8.
void AppendUtf8(uint32_t code_point, std::string& out) {
  if (code_point < 0x80) {
    out.push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else if (code_point < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
}

enum class Probe { kChar, kIncomplete, kInvalid, kUntabled };

// What glibc makes of one byte sequence: one character (its code point in
// *code_point), the start of a longer one, no character, or something a
// table cannot hold (several characters, or none for bytes it consumed).
Probe ProbeSequence(iconv_t cd, const std::string& sequence, uint32_t* code_point) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(sequence.data());
  size_t in_left = sequence.size();
  char out[16];
  char* out_at = out;
  size_t out_left = sizeof out;
  const size_t result = iconv(cd, &in, &in_left, &out_at, &out_left);
  const size_t produced = sizeof out - out_left;
  // A converter that holds a character back to combine it with the next
  // one gives nothing for it alone: it is not one character.
  if (result != static_cast<size_t>(-1) && produced == 0) return Probe::kUntabled;
  if (result == static_cast<size_t>(-1)) {
    if (errno == EINVAL) return produced == 0 ? Probe::kIncomplete : Probe::kUntabled;
    if (errno == EILSEQ && produced == 0) return Probe::kInvalid;
    return Probe::kUntabled;
  }
  if (produced != 4 || in_left != 0) return produced == 0 ? Probe::kInvalid : Probe::kUntabled;
  std::memcpy(code_point, out, 4);  // UTF-32 in this machine's order
  return Probe::kChar;
}

}  // namespace

const CharacterTable* CharacterTable::Of(std::string_view iconv_name) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<CharacterTable>, std::less<>> tables;
  const std::lock_guard<std::mutex> lock(mutex);
  auto it = tables.find(iconv_name);
  if (it == tables.end()) it = tables.emplace(std::string(iconv_name), Build(iconv_name)).first;
  return it->second.get();
}

std::unique_ptr<CharacterTable> CharacterTable::Build(std::string_view iconv_name) {
  // UTF-32 in the machine's own order, without a byte order mark, is what
  // the probes read.
  const iconv_t probe = iconv_open(
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
      "UTF-32LE",
#else
      "UTF-32BE",
#endif
      std::string(iconv_name).c_str());
  if (probe == reinterpret_cast<iconv_t>(-1)) return nullptr;
  auto table = std::make_unique<CharacterTable>();
  bool tabled = true;
  // Each level is the bytes that may follow a prefix; a prefix's entry
  // points at its level. Walked breadth first, prefix by prefix.
  struct Pending {
    std::string prefix;
    size_t level;
  };
  std::vector<Pending> pending = {{"", 0}};
  table->levels_.emplace_back(256, 0);
  for (size_t next = 0; next < pending.size() && tabled; ++next) {
    const Pending at = pending[next];
    for (int byte = 0; byte < 256 && tabled; ++byte) {
      std::string sequence = at.prefix + static_cast<char>(byte);
      uint32_t code_point = 0;
      switch (ProbeSequence(probe, sequence, &code_point)) {
        case Probe::kChar:
          // Characters beyond the first plane are rare in these encodings;
          // an encoding with them is left to glibc.
          if (code_point >= kDirect) {
            tabled = false;
            break;
          }
          table->levels_[at.level][byte] = kChar | code_point;
          table->encode_[code_point] = 1;  // glibc's own encoding is asked below
          break;
        case Probe::kIncomplete:
          if (sequence.size() >= kLongestSequence) {
            tabled = false;
            break;
          }
          table->levels_[at.level][byte] = kLead | static_cast<uint32_t>(table->levels_.size());
          pending.push_back({sequence, table->levels_.size()});
          table->levels_.emplace_back(256, 0);
          break;
        case Probe::kInvalid:
          break;
        case Probe::kUntabled:
          tabled = false;
          break;
      }
    }
  }
  iconv_close(probe);
  if (!tabled) return nullptr;
  // Which sequence glibc encodes a character to is its own choice; the
  // table must agree with it, so every character is checked once.
  const iconv_t encoder = iconv_open(std::string(iconv_name).c_str(), "UTF-8");
  std::string utf8;
  for (uint32_t code_point = 0; code_point < kDirect && tabled; ++code_point) {
    uint32_t& slot = table->encode_[code_point];
    if (slot == 0) continue;
    utf8.clear();
    AppendUtf8(code_point, utf8);
    iconv(encoder, nullptr, nullptr, nullptr, nullptr);
    char* in = utf8.data();
    size_t in_left = utf8.size();
    char out[8];
    char* out_at = out;
    size_t out_left = sizeof out;
    if (iconv(encoder, &in, &in_left, &out_at, &out_left) == static_cast<size_t>(-1)) {
      slot = 0;  // decodes, but glibc will not encode it
      continue;
    }
    const size_t length = sizeof out - out_left;
    if (length == 0 || length > 3) {
      tabled = false;
      break;
    }
    uint32_t packed = static_cast<uint32_t>(length) << 24;
    for (size_t i = 0; i < length; ++i) {
      packed |= static_cast<uint32_t>(static_cast<unsigned char>(out[i])) << (8 * (length - 1 - i));
    }
    slot = packed;
  }
  iconv_close(encoder);
  if (!tabled) return nullptr;
  table->ascii_same_ = true;
  for (uint32_t byte = 0; byte < 0x80; ++byte) {
    if (table->levels_[0][byte] != (kChar | byte) || table->encode_[byte] != ((1u << 24) | byte)) {
      table->ascii_same_ = false;
    }
  }
  return table;
}

std::optional<std::string> CharacterTable::Decode(std::string_view bytes) const {
  // Written through a pointer into room made beforehand: a character of up
  // to three bytes never takes more than three bytes of UTF-8 for each of
  // its own, and room grows only when a stretch of them needs it.
  std::string text;
  size_t written = 0;
  auto room = [&](size_t more) {
    if (written + more > text.size()) text.resize(std::max(text.size() * 2, written + more));
  };
  text.resize(bytes.size() + bytes.size() / 2 + 16);
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = at + bytes.size();
  const std::vector<uint32_t>& first = levels_[0];
  while (at < end) {
    // Runs of ASCII, the most of a Java source, are copied as they are.
    if (ascii_same_ && *at < 0x80) {
      const unsigned char* run = at;
      while (at < end && *at < 0x80) ++at;
      room(static_cast<size_t>(at - run));
      std::memcpy(text.data() + written, run, static_cast<size_t>(at - run));
      written += static_cast<size_t>(at - run);
      continue;
    }
    const unsigned char* start = at;
    uint32_t entry = first[*at++];
    while ((entry & kLead) && at < end) entry = levels_[entry & kValue][*at++];
    if (!(entry & kChar)) return std::nullopt;  // no character, or cut short
    const uint32_t code_point = entry & kValue;
    // The character must encode back to the bytes it came from.
    const uint32_t packed = encode_[code_point];
    const size_t length = static_cast<size_t>(at - start);
    if ((packed >> 24) != length) return std::nullopt;
    for (size_t i = 0; i < length; ++i) {
      if (((packed >> (8 * (length - 1 - i))) & 0xFF) != start[i]) return std::nullopt;
    }
    room(4);
    char* out = text.data() + written;
    if (code_point < 0x80) {
      out[0] = static_cast<char>(code_point);
      written += 1;
    } else if (code_point < 0x800) {
      out[0] = static_cast<char>(0xC0 | (code_point >> 6));
      out[1] = static_cast<char>(0x80 | (code_point & 0x3F));
      written += 2;
    } else {
      out[0] = static_cast<char>(0xE0 | (code_point >> 12));
      out[1] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
      out[2] = static_cast<char>(0x80 | (code_point & 0x3F));
      written += 3;
    }
  }
  text.resize(written);
  return text;
}

}  // namespace bramble
