/*
 * Packs and unpacks the trailer, and checks a file against its own. The check runs from cheap to
 * costly: the last 16 bytes are read and their markers compared, then the size field, and only
 * then does the CRC run over all the bytes before the trailer. The first step that fails decides
 * the result.
 */
#include "common/trailer.hpp"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "common/crc32.hpp"
#include "common/unique_fd.hpp"

namespace bramble {
namespace {

constexpr size_t kCheckBlockSize = 256 * 1024;

void PutLittleEndian(uint32_t value, char* out) {
  // 0x00012345 is stored as 45 23 01 00.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
}

uint32_t GetLittleEndian(const char* in) {
  uint32_t value = 0;
  // Going through unsigned char makes a byte such as 0xF0 count as 240, even where plain char is
  // signed.
  for (int i = 0; i < 4; ++i) value |= uint32_t{static_cast<unsigned char>(in[i])} << (8 * i);
  return value;
}

// pread until count bytes are in or the file ends; false on an error or a
// short file.
bool ReadAt(int fd, char* out, size_t count, off_t offset) {
  while (count > 0) {
    const ssize_t got = pread(fd, out, count, offset);
    if (got < 0 && errno == EINTR) continue;
    // Zero means the file ended early, as when it shrank after its size was taken.
    if (got <= 0) return false;
    out += got;
    count -= static_cast<size_t>(got);
    offset += got;
  }
  return true;
}

}  // namespace

std::array<char, kTrailerSize> EncodeTrailer(const Trailer& trailer) {
  std::array<char, kTrailerSize> bytes{};
  kTrailerMarker.copy(bytes.data(), 4);
  PutLittleEndian(trailer.size, bytes.data() + 4);
  PutLittleEndian(trailer.checksum, bytes.data() + 8);
  kTrailerMarker.copy(bytes.data() + 12, 4);
  return bytes;
}

bool EndsInTrailer(std::string_view last_bytes) {
  // The length is tested first because substr(12, 4) throws on a view shorter than 12 bytes.
  return last_bytes.size() == kTrailerSize && last_bytes.substr(0, 4) == kTrailerMarker &&
         last_bytes.substr(12, 4) == kTrailerMarker;
}

std::optional<Trailer> DecodeTrailer(std::string_view last_bytes) {
  if (!EndsInTrailer(last_bytes)) return std::nullopt;
  return Trailer{GetLittleEndian(last_bytes.data() + 4), GetLittleEndian(last_bytes.data() + 8)};
}

TrailerCheck CheckFileTrailer(const std::string& path) {
  // Non-blocking, and only a regular file: a pipe in the executable's place
  // must not hang the start.
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat info {};
  if (fd.Get() < 0 || fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode))
    return TrailerCheck::kUnreadable;
  const auto size = static_cast<uint64_t>(info.st_size);
  // This must come before the subtraction below, which is unsigned and would wrap around for a
  // shorter file.
  if (size < kTrailerSize) return TrailerCheck::kMissing;

  char last[kTrailerSize];
  if (!ReadAt(fd.Get(), last, kTrailerSize, static_cast<off_t>(size - kTrailerSize)))
    return TrailerCheck::kUnreadable;
  const std::optional<Trailer> trailer = DecodeTrailer(std::string_view(last, kTrailerSize));
  if (!trailer) return TrailerCheck::kMissing;
  // The field has 32 bits, so a file of 4 GiB or more ends here.
  if (trailer->size != size) return TrailerCheck::kWrongSize;

  Crc32 crc;
  const auto block = std::make_unique<char[]>(kCheckBlockSize);
  uint64_t offset = 0;
  const uint64_t covered = size - kTrailerSize;
  while (offset < covered) {
    // With 600000 bytes covered, the blocks are 262144, 262144 and 75712 bytes, so the trailer
    // itself is never fed to the checksum.
    const size_t count = static_cast<size_t>(std::min<uint64_t>(kCheckBlockSize, covered - offset));
    if (!ReadAt(fd.Get(), block.get(), count, static_cast<off_t>(offset)))
      return TrailerCheck::kUnreadable;
    crc.Feed(std::string_view(block.get(), count));
    offset += count;
  }
  return crc.Value() == trailer->checksum ? TrailerCheck::kIntact : TrailerCheck::kWrongChecksum;
}

}  // namespace bramble
