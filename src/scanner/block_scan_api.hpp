#pragma once
// The scanner over a whole text, 64 bytes at a time, for the commands that
// visit every line of a large page or file and look at little in each (the
// line and bracket counts, the code checksum). Instead of cutting the text into lines and stepping
// through each, it finds the line ends and the characters that can change the state (the quote and
// the slash) in a block at once, as bit masks, and calls the scanner step only at those characters.
// The commands get runs of bytes that share one state as masks of the block, and do their own part
// with bit operations on them.
//
// The step looks at its neighbours in the whole text rather than in the
// line; that gives the same result, because a neighbour across a line end is
// a CR or an LF, which the step never acts on. For the same reason a file's
// bytes scan as the page they load into: only the line breaks differ, and
// which bytes end a line is all the scan needs to know of them (Breaks).
#include <algorithm>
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

// Which bytes end a line.
enum class Breaks {
  kPage,  // a page's text: only CR LF ends a line; a lone CR or LF is a
          // character of its line, as a person may type one
  kFile,  // a file's bytes as loading reads them: CR LF, LF and CR each end
          // a line, as the page's CR LF will after the load
};

// One block as the commands see it.
struct Block {
  const char* bytes = nullptr;  // its 64 bytes; past the text's end, zeros
  BlockMasks masks;
  uint64_t line_ends = 0;  // the last byte of each line break
  uint64_t breaks = 0;     // every byte of each line break
};

// The bytes of a block equal to c.
inline uint64_t MaskOf(const char* bytes, char c) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(c);
  uint64_t mask = 0;
  for (int part = 0; part < 4; ++part) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
    mask |=
        static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted))))
        << (16 * part);
  }
  return mask;
#else
  uint64_t mask = 0;
  for (size_t j = 0; j < kBlockBytes; ++j) mask |= uint64_t{bytes[j] == c} << j;
  return mask;
#endif
}

// The scan of a text handed over piece by piece (a file as it is read),
// with one state from the first piece to the last, so that no piece needs
// to hold whole lines and the text is never held whole. Pieces may be cut
// anywhere, inside a CR LF pair or between the two slashes of a comment:
// a block is scanned only once the byte after it is known.
//
// For each run of bytes that share a Kind it calls visitor.Run(block, kind,
// run), run being a mask of the block; the runs of a block come in order and
// cover it, up to the text's end. They are the runs ScanLine would hand
// over, except that a run goes on across line ends (the line break is in
// it). A character that changed the state belongs to the run after it, as
// in ScanLine. A visitor with a Begin(block) member has it called before
// the first run of each block, one with an End(block) member after the last,
// while the block's bytes are still there.
//
// Run returns true to end the scan of the line still open at the run's end,
// as a ScanLine visitor's Code does: the bytes of that line after the run,
// up to the line end, are then handed over as a Kind::kComment run, as a
// line comment is from its first slash, and no step sees them. (A run ends
// only before a quote or a slash, so the bytes between the visitor's last
// look and the run's end could not have changed the state.)
template <typename Visitor>
class BlockScan {
 public:
  BlockScan(Breaks breaks, Visitor& visitor) : breaks_(breaks), visitor_(visitor) {}

  void Feed(std::string_view piece) {
    size_ += piece.size();
    while (!piece.empty()) {
      if (carried_ > 0) {
        const size_t take = std::min(kBlockBytes - carried_, piece.size());
        std::memcpy(carry_ + carried_, piece.data(), take);
        carried_ += take;
        piece.remove_prefix(take);
        if (carried_ == kBlockBytes && !piece.empty()) {
          ScanBlock(carry_, kBlockBytes, static_cast<unsigned char>(piece[0]));
          carried_ = 0;
        }
        continue;
      }
      // Straight from the piece while a byte follows the block.
      while (piece.size() > kBlockBytes) {
        ScanBlock(piece.data(), kBlockBytes, static_cast<unsigned char>(piece[kBlockBytes]));
        piece.remove_prefix(kBlockBytes);
      }
      std::memcpy(carry_, piece.data(), piece.size());
      carried_ = piece.size();
      piece = {};
    }
  }

  // Scans what is still held: the text has ended.
  void Finish() {
    if (carried_ == 0) return;
    // The last block, padded with zeros, which are no kind of byte.
    std::memset(carry_ + carried_, 0, kBlockBytes - carried_);
    ScanBlock(carry_, carried_, kNone);
    carried_ = 0;
  }

  uint64_t Size() const { return size_; }
  // Whether the last byte scanned ended a line (no empty last line follows).
  bool EndsWithLineEnd() const { return ended_line_; }

 private:
  static constexpr int kNone = kNoNeighbour;

  // Scans the first size bytes of the 64 at bytes; next is the byte after
  // them, or kNone at the text's end.
  void ScanBlock(const char* bytes, size_t size, int next) {
    Block block;
    block.bytes = bytes;
    block.masks = MasksOfBlock(bytes);
    const uint64_t in_text = size == kBlockBytes ? ~uint64_t{0} : (uint64_t{1} << size) - 1;
    const uint64_t cr = block.masks.cr, lf = block.masks.lf;
    const uint64_t lf_after_cr = lf & ((cr << 1) | cr_before_);
    const uint64_t cr_before_lf = cr & ((lf >> 1) | (uint64_t{next == '\n'} << 63));
    if (breaks_ == Breaks::kPage) {
      block.line_ends = lf_after_cr;
      block.breaks = lf_after_cr | cr_before_lf;
    } else {
      block.line_ends = lf | (cr & ~cr_before_lf);
      block.breaks = cr | lf;
    }
    cr_before_ = cr >> 63;
    if constexpr (requires { visitor_.Begin(block); }) visitor_.Begin(block);
    uint64_t specials = block.masks.specials;
    uint64_t rest = in_text;  // the bytes not yet handed over
    while (rest != 0) {
      if (in_line_comment_) {
        const uint64_t ends = block.line_ends & rest;
        if (ends == 0) {
          visitor_.Run(block, Kind::kComment, rest);
          break;
        }
        const uint64_t through_end = ends ^ (ends - 1);           // up to the first end, with it
        visitor_.Run(block, Kind::kComment, rest & through_end);  // ends no scan: it ends its line
        rest &= ~through_end;
        in_line_comment_ = false;
        continue;
      }
      const uint64_t pending = specials & rest;
      if (pending == 0) {
        in_line_comment_ = visitor_.Run(block, KindOf(state_), rest);
        break;
      }
      const uint64_t special = pending & (~pending + 1);
      const uint64_t before = rest & (special - 1);
      if (before != 0) {
        rest &= ~before;
        if (visitor_.Run(block, KindOf(state_), before)) {
          in_line_comment_ = true;  // the special is part of the rest of the line
          continue;
        }
      }
      specials &= ~special;
      if (StepAt(bytes, size, static_cast<size_t>(std::countr_zero(special)), next) ==
          Step::kLineComment) {
        in_line_comment_ = true;
      }
    }
    if constexpr (requires { visitor_.End(block); }) visitor_.End(block);
    prev_ = static_cast<unsigned char>(bytes[size - 1]);
    ended_line_ = (block.line_ends >> (size - 1) & 1) != 0;
  }

  // The scanner step at byte j of the block, with its neighbours, which may
  // lie in the blocks before and after it.
  Step StepAt(const char* bytes, size_t size, size_t j, int next) {
    const int before = j > 0 ? static_cast<unsigned char>(bytes[j - 1]) : prev_;
    const int after = j + 1 < size ? static_cast<unsigned char>(bytes[j + 1]) : next;
    return ScanStepOn(state_, before, bytes[j], after);
  }

  Breaks breaks_;
  Visitor& visitor_;
  ScanState state_;
  bool in_line_comment_ = false;  // or in a line whose scan ended
  uint64_t cr_before_ = 0;        // whether the byte before the block is a CR
  int prev_ = kNone;              // the byte before the block
  bool ended_line_ = false;
  uint64_t size_ = 0;
  char carry_[kBlockBytes];  // the start of a block not yet scanned
  size_t carried_ = 0;
};

// Scans the whole of text from the start with a fresh state, as BlockScan
// does, calling pulse after each kPulseBytes of it. Returns the scan, which
// says whether the text ended with a line end.
template <typename Visitor>
BlockScan<Visitor> ScanBlocks(std::string_view text, const Pulse& pulse, Visitor& visitor,
                              Breaks breaks = Breaks::kPage) {
  BlockScan<Visitor> scan(breaks, visitor);
  while (text.size() >= kPulseBytes) {
    scan.Feed(text.substr(0, kPulseBytes));
    text.remove_prefix(kPulseBytes);
    if (pulse) pulse();
  }
  scan.Feed(text);
  scan.Finish();
  return scan;
}

}  // namespace bramble::scanner
