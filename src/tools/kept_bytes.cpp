#include "tools/kept_bytes.hpp"

#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define BRAMBLE_KEPT_BYTES_SHUFFLE 1
#endif

namespace bramble::tools {
namespace {

constexpr size_t kBlock = 64;
constexpr int kCopyBytes = 16;

#if defined(BRAMBLE_KEPT_BYTES_SHUFFLE)
// For each mask of eight bytes, the shuffle that moves the kept ones to the
// front (byte i: where the i-th kept byte is; 0x80 clears the rest), and
// how many there are.
struct ShuffleTable {
  std::array<uint64_t, 256> order{};
  std::array<uint8_t, 256> count{};
};

constexpr ShuffleTable MakeShuffleTable() {
  ShuffleTable table;
  for (unsigned mask = 0; mask < 256; ++mask) {
    uint64_t order = 0;
    unsigned taken = 0;
    for (unsigned j = 0; j < 8; ++j) {
      if ((mask >> j & 1) != 0) order |= uint64_t{j} << (8 * taken++);
    }
    for (unsigned i = taken; i < 8; ++i) order |= uint64_t{0x80} << (8 * i);
    table.order[mask] = order;
    table.count[mask] = static_cast<uint8_t>(taken);
  }
  return table;
}

constexpr ShuffleTable kShuffles = MakeShuffleTable();

__attribute__((target("ssse3"))) size_t CopyKeptShuffled(const char* block, uint64_t kept,
                                                         char* out) {
  char* const start = out;
  for (size_t part = 0; part < kBlock / 8; ++part) {
    const auto mask = static_cast<uint8_t>(kept >> (8 * part));
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(block + 8 * part));
    const __m128i order = _mm_cvtsi64_si128(static_cast<long long>(kShuffles.order[mask]));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(bytes, order));
    out += kShuffles.count[mask];
  }
  return static_cast<size_t>(out - start);
}
#endif

}  // namespace

size_t CopyKeptPlain(const char* block, uint64_t kept, char* out) {
  // Each stretch goes 16 bytes at a time, from a padded copy of the block:
  // a copy of fixed size costs a few instructions, where a library call for
  // a stretch of a few bytes costs more.
  char padded[kBlock + kCopyBytes] = {};
  std::memcpy(padded, block, kBlock);
  size_t used = 0;
  while (kept != 0) {
    const int start = std::countr_zero(kept);
    const int length = std::countr_one(kept >> start);
    for (int copied = 0; copied < length; copied += kCopyBytes) {
      std::memcpy(out + used + copied, padded + start + copied, kCopyBytes);
    }
    used += static_cast<size_t>(length);
    kept = length + start >= 64 ? 0 : kept & (~uint64_t{0} << (start + length));
  }
  return used;
}

KeptCopy KeptCopyVector() {
#if defined(BRAMBLE_KEPT_BYTES_SHUFFLE)
  if (__builtin_cpu_supports("ssse3")) return CopyKeptShuffled;
#endif
  return nullptr;
}

KeptCopy ChosenKeptCopy() {
  static const KeptCopy chosen = [] {
    const KeptCopy vector = KeptCopyVector();
    return vector ? vector : CopyKeptPlain;
  }();
  return chosen;
}

}  // namespace bramble::tools
