#pragma once
// The standard CRC-32 (ISO-HDLC, IEEE 802.3: reflected polynomial
// 0xEDB88320, register starting all ones, final complement), fed piece by
// piece. The code checksum and the executables' integrity trailer use it.
// A long piece folds 64 bytes a step by carry-less multiplication where the
// processor has it (checked once, at the first long piece), else eight
// bytes a step by tables; the value is the same either way.
#include <cstdint>
#include <string_view>

namespace bramble {

class Crc32 {
 public:
  void Feed(std::string_view bytes);
  void Feed(char byte);
  // The CRC of everything fed so far; feeding may go on afterwards.
  uint32_t Value() const { return ~register_; }

 private:
  uint32_t register_ = 0xFFFFFFFFu;
};

// The CRC-32 of bytes in one call.
uint32_t Crc32Of(std::string_view bytes);

}  // namespace bramble
