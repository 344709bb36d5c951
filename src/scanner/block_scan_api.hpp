#pragma once
// The scanner over a whole text, 64 bytes at a time, for the commands that
// visit every line of a large page and look at little in each (the line
// count). Instead of cutting the text into lines and stepping through each,
// it finds the line ends and the characters that can change the state (the
// quote and the slash) in a block at once, as bit masks, and calls the
// scanner step only at those characters. The commands get runs of bytes
// that share one state as masks of the block, and do their own part with
// bit operations on them.
//
// The step looks at its neighbours in the whole text rather than in the
// line; that gives the same result, because a neighbour across a line end is
// a CR or an LF, which the step never acts on.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/ascii.hpp"
#include "scanner/scanner_api.hpp"

namespace bramble::scanner {

inline constexpr size_t kBlockBytes = 64;

// Bit j of a mask stands for byte j of a block.
struct BlockMasks {
  uint64_t cr = 0;
  uint64_t lf = 0;
  uint64_t specials = 0;      // quotes and slashes
  uint64_t alphanumeric = 0;  // ASCII letters and digits
};

// The masks one byte at a time: the reference, and the way on machines
// without the vector unit below.
inline BlockMasks BlockMasksPlain(const char* bytes) {
  BlockMasks masks;
  for (size_t j = 0; j < kBlockBytes; ++j) {
    const auto c = static_cast<unsigned char>(bytes[j]);
    const uint64_t bit = uint64_t{1} << j;
    if (c == '\r') masks.cr |= bit;
    if (c == '\n') masks.lf |= bit;
    if (c == '"' || c == '/') masks.specials |= bit;
    if (IsAsciiAlphanumeric(static_cast<char>(c))) masks.alphanumeric |= bit;
  }
  return masks;
}

#if defined(__SSE2__)
inline BlockMasks BlockMasksVector(const char* bytes) {
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i slash = _mm_set1_epi8('/');
  const __m128i zero = _mm_set1_epi8('0');
  const __m128i nine = _mm_set1_epi8(9);
  const __m128i lower = _mm_set1_epi8(0x20);
  const __m128i a = _mm_set1_epi8('a');
  const __m128i z = _mm_set1_epi8(25);
  BlockMasks masks;
  for (int part = 0; part < 4; ++part) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
    // Unsigned "x - low <= span" through the minimum: SSE2 has no unsigned
    // byte comparison.
    const __m128i digit_offset = _mm_sub_epi8(v, zero);
    const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(digit_offset, nine), digit_offset);
    const __m128i letter_offset = _mm_sub_epi8(_mm_or_si128(v, lower), a);
    const __m128i letter = _mm_cmpeq_epi8(_mm_min_epu8(letter_offset, z), letter_offset);
    const auto shift = static_cast<unsigned>(16 * part);
    const auto bits = [shift](__m128i m) {
      return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(m))) << shift;
    };
    masks.cr |= bits(_mm_cmpeq_epi8(v, cr));
    masks.lf |= bits(_mm_cmpeq_epi8(v, lf));
    masks.specials |= bits(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, slash)));
    masks.alphanumeric |= bits(_mm_or_si128(digit, letter));
  }
  return masks;
}
#endif

inline BlockMasks MasksOfBlock(const char* bytes) {
#if defined(__SSE2__)
  return BlockMasksVector(bytes);
#else
  return BlockMasksPlain(bytes);
#endif
}

// The number of set bits, for the sparse masks of a block (a few line ends
// in 64 bytes). Without the machine's own instruction, std::popcount is a
// library call that costs more than the scan of the block.
inline int SparseBitCount(uint64_t mask) {
#if defined(__POPCNT__)
  return std::popcount(mask);
#else
  int count = 0;
  for (; mask != 0; mask &= mask - 1) ++count;
  return count;
#endif
}

// One block as the commands see it.
struct Block {
  BlockMasks masks;
  uint64_t line_ends = 0;  // the LF of each CR LF (a lone CR or LF ends no line)
};

// Scans the whole of text from the start with a fresh state. For each run of
// bytes that share a Kind it calls visitor.Run(block, kind, run), run being
// a mask of the block; the runs of a block come in order and cover it, up to
// the text's end. They are the runs ScanLine would hand over, except that a
// run goes on across line ends (the CR LF is in it). A character that
// changed the state belongs to the run after it, as in ScanLine.
//
// Run returns true to end the scan of the line still open at the run's end,
// as a ScanLine visitor's Code does: the bytes of that line after the run,
// up to the LF that ends it, are then handed over as a Kind::kComment run,
// as a line comment is from its first slash, and no step sees them. (A run
// ends only before a quote or a slash, so the bytes between the visitor's
// last look and the run's end could not have changed the state.)
template <typename Visitor>
void ScanBlocks(std::string_view text, const Pulse& pulse, Visitor& visitor) {
  const char* data = text.data();
  const size_t n = text.size();
  constexpr size_t kPulseBlocks = kPulseBytes / kBlockBytes;
  ScanState state;
  bool in_line_comment = false;  // or in a line whose scan ended
  uint64_t cr_before = 0;        // whether the byte before the block is a CR
  char tail[kBlockBytes];
  for (size_t base = 0, count = 1; base < n; base += kBlockBytes, ++count) {
    if (pulse && count % kPulseBlocks == 0) pulse();
    const char* bytes = data + base;
    uint64_t in_text = ~uint64_t{0};
    if (n - base < kBlockBytes) {
      // The last block, padded with zeros, which are no kind of byte.
      std::memset(tail, 0, sizeof tail);
      std::memcpy(tail, bytes, n - base);
      bytes = tail;
      in_text = (uint64_t{1} << (n - base)) - 1;
    }
    Block block;
    block.masks = MasksOfBlock(bytes);
    block.line_ends = block.masks.lf & ((block.masks.cr << 1) | cr_before);
    cr_before = block.masks.cr >> 63;
    uint64_t specials = block.masks.specials;
    uint64_t rest = in_text;  // the bytes not yet handed over
    while (rest != 0) {
      if (in_line_comment) {
        const uint64_t ends = block.line_ends & rest;
        if (ends == 0) {
          visitor.Run(block, Kind::kComment, rest);
          break;
        }
        const uint64_t through_end = ends ^ (ends - 1);          // up to the first end, with it
        visitor.Run(block, Kind::kComment, rest & through_end);  // ends no scan: it ends its line
        rest &= ~through_end;
        in_line_comment = false;
        continue;
      }
      const uint64_t pending = specials & rest;
      if (pending == 0) {
        in_line_comment = visitor.Run(block, KindOf(state), rest);
        break;
      }
      const uint64_t special = pending & (~pending + 1);
      const uint64_t before = rest & (special - 1);
      if (before != 0) {
        rest &= ~before;
        if (visitor.Run(block, KindOf(state), before)) {
          in_line_comment = true;  // the special is part of the rest of the line
          continue;
        }
      }
      specials &= ~special;
      const size_t at = base + static_cast<size_t>(std::countr_zero(special));
      if (ScanStep(state, text, at) == Step::kLineComment) in_line_comment = true;
    }
  }
}

}  // namespace bramble::scanner
