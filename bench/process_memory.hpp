#pragma once
// The benchmark process's own memory figures, for the rows that hold a
// peak against the work that made it.
#include <cstdint>
#include <fstream>
#include <string>

namespace bench {

// Kilobytes of a /proc/self/status field ("VmRSS", "VmHWM"); -1 when
// there is none.
inline int64_t StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::stoll(line.substr(key.size()));
  }
  return -1;
}

// Starts the peak (VmHWM) afresh at the current size, so earlier
// benchmarks do not count.
inline void RestartPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace bench
