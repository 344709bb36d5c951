#pragma once
// Gathering the bytes of a 64-byte block that a mask keeps, for the code
// checksum: its kept bytes are the code without its spaces, which comes in
// stretches of a word or two, so a copy per stretch costs more than the
// scan of the block. With the byte shuffle of SSSE3 the block goes eight
// bytes a step, whatever its stretches; machines without it copy stretch by
// stretch.
#include <cstddef>
#include <cstdint>

namespace bramble::tools {

// Room a copy may write past the kept bytes it reports.
inline constexpr size_t kKeptSlack = 16;

// Copies the bytes of the 64 at block whose bit is set in kept to out, in
// order, and returns how many; out has room for 64 + kKeptSlack bytes.
using KeptCopy = size_t (*)(const char* block, uint64_t kept, char* out);

// Stretch by stretch, on any machine.
size_t CopyKeptPlain(const char* block, uint64_t kept, char* out);

// Eight bytes a step, or null where the processor cannot (not x86, or no
// SSSE3).
KeptCopy KeptCopyVector();

// The vector copy where there is one, else the plain one.
KeptCopy ChosenKeptCopy();

}  // namespace bramble::tools
