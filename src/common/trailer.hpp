#pragma once
// The 16-byte integrity trailer at the end of the two window programs:
// the marker "DEDO", the stamped file's size (trailer included), the
// CRC-32 of every byte before the trailer, and the marker again. Numbers
// are stored least significant byte first. The stamp tool writes it; the
// editor checks its own executable against it at start.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bramble {

inline constexpr size_t kTrailerSize = 16;
inline constexpr std::string_view kTrailerMarker = "DEDO";

struct Trailer {
  uint32_t size = 0;      // of the whole stamped file
  uint32_t checksum = 0;  // CRC-32 of the bytes before the trailer
};

std::array<char, kTrailerSize> EncodeTrailer(const Trailer& trailer);
// The fields of the last 16 bytes of a file, or nullopt when they do not
// begin and end with the marker. Only the markers decide whether a file is
// stamped; the two fields are not looked at for that.
std::optional<Trailer> DecodeTrailer(std::string_view last_bytes);
bool EndsInTrailer(std::string_view last_bytes);

enum class TrailerCheck {
  kIntact,      // size and checksum match the file
  kUnreadable,  // the file cannot be opened or read
  kMissing,     // no trailer at its end (or a file shorter than one)
  kWrongSize,   // the size field is not the file's size
  kWrongChecksum,
};

// Checks the file at path against its own trailer, reading it in blocks
// (the editor checks its own executable on every start, so this must stay
// a matter of milliseconds).
TrailerCheck CheckFileTrailer(const std::string& path);

}  // namespace bramble
