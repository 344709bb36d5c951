#include "common/crc32.hpp"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define BRAMBLE_CRC32_FOLD 1
#endif

namespace bramble {
namespace {

// Eight tables: kTables[k][n] is the CRC of byte n followed by k zero bytes,
// so eight bytes are folded in per step instead of one.
constexpr std::array<std::array<uint32_t, 256>, 8> MakeTables() {
  std::array<std::array<uint32_t, 256>, 8> tables{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][n] = c;
  }
  for (size_t k = 1; k < 8; ++k)
    for (uint32_t n = 0; n < 256; ++n)
      tables[k][n] = tables[0][tables[k - 1][n] & 0xFFu] ^ (tables[k - 1][n] >> 8);
  return tables;
}

constexpr std::array<std::array<uint32_t, 256>, 8> kTables = MakeTables();
constexpr const std::array<uint32_t, 256>& kTable = kTables[0];

#if defined(BRAMBLE_CRC32_FOLD)
// From this many bytes a piece goes through the carry-less multiplication.
constexpr size_t kFoldFrom = 64;

// The CRC of a long piece by carry-less multiplication: four 16-byte lanes
// are each multiplied forward over the 64 bytes that follow them and added
// to those, 64 bytes a step, then folded into one lane and reduced to 32
// bits (Barrett). The constants are powers of x modulo the polynomial, for
// the distances each fold spans, in the bit-reflected order of this CRC;
// the test against the table-driven CRC over every length and offset is
// what holds them to it. Takes and returns the register; size is at least
// 64 and a multiple of 16.
__m128i Load(const unsigned char* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// x carried forward over the distance of k, plus the lane it lands on.
__attribute__((target("pclmul,sse2"))) inline __m128i Fold(__m128i x, __m128i k, __m128i onto) {
  return _mm_xor_si128(
      _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), onto);
}

__attribute__((target("pclmul,sse2"))) uint32_t FoldedCrc(uint32_t crc, const unsigned char* p,
                                                          size_t size) {
  const __m128i k1k2 = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);  // 64 bytes on
  const __m128i k3k4 = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);  // 16 bytes on
  const __m128i k5 = _mm_set_epi64x(0, 0x163cd6124);              // 8 bytes on
  const __m128i poly = _mm_set_epi64x(0x1f7011641, 0x1db710641);  // Barrett's mu, P
  const __m128i low32 = _mm_setr_epi32(-1, 0, -1, 0);
  __m128i x1 = _mm_xor_si128(Load(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x2 = Load(p + 16);
  __m128i x3 = Load(p + 32);
  __m128i x4 = Load(p + 48);
  p += 64;
  size -= 64;
  for (; size >= 64; size -= 64, p += 64) {
    x1 = Fold(x1, k1k2, Load(p));
    x2 = Fold(x2, k1k2, Load(p + 16));
    x3 = Fold(x3, k1k2, Load(p + 32));
    x4 = Fold(x4, k1k2, Load(p + 48));
  }
  x1 = Fold(x1, k3k4, x2);
  x1 = Fold(x1, k3k4, x3);
  x1 = Fold(x1, k3k4, x4);
  for (; size >= 16; size -= 16, p += 16) x1 = Fold(x1, k3k4, Load(p));
  // 128 bits to 64, then to 32 and the reduction.
  x1 = _mm_xor_si128(_mm_clmulepi64_si128(x1, k3k4, 0x10), _mm_srli_si128(x1, 8));
  const __m128i high = _mm_srli_si128(x1, 4);
  x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), k5, 0x00), high);
  __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), poly, 0x10);
  t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), poly, 0x00);
  x1 = _mm_xor_si128(x1, t);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(x1, 4)));
}

// Whether the processor multiplies without carries; asked once.
bool CanFold() {
  static const bool can = __builtin_cpu_supports("pclmul");
  return can;
}
#endif

}  // namespace

void Crc32::Feed(char byte) {
  register_ = kTable[(register_ ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (register_ >> 8);
}

void Crc32::Feed(std::string_view bytes) {
  uint32_t c = register_;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
#if defined(BRAMBLE_CRC32_FOLD)
  // The folding step pays from a few cache lines on; the rest of a piece,
  // under 16 bytes, goes through the tables.
  if (n >= kFoldFrom && CanFold()) {
    const size_t folded = n & ~size_t{15};
    c = FoldedCrc(c, p, folded);
    p += folded;
    n -= folded;
  }
#endif
  // Eight bytes a step: a large file (the editor's own executable at start)
  // costs a fifth of the byte-wise loop.
  for (; n >= 8; n -= 8, p += 8) {
    const uint32_t low =
        c ^ (uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
    c = kTables[7][low & 0xFFu] ^ kTables[6][(low >> 8) & 0xFFu] ^ kTables[5][(low >> 16) & 0xFFu] ^
        kTables[4][low >> 24] ^ kTables[3][p[4]] ^ kTables[2][p[5]] ^ kTables[1][p[6]] ^
        kTables[0][p[7]];
  }
  for (; n > 0; --n, ++p) c = kTable[(c ^ *p) & 0xFFu] ^ (c >> 8);
  register_ = c;
}

uint32_t Crc32Of(std::string_view bytes) {
  Crc32 crc;
  crc.Feed(bytes);
  return crc.Value();
}

}  // namespace bramble
