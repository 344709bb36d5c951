#pragma once
// The benchmark process's own memory figures, for the rows that hold a
// peak against the work that made it.
#include <malloc.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace bench {

// Kilobytes of a field ("VmRSS", "VmHWM") of a process's status file
// (/proc/<pid>/status); -1 when there is none.
inline int64_t StatusKilobytesIn(const std::string& status_path, const char* field) {
  std::ifstream status(status_path);
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::stoll(line.substr(key.size()));
  }
  return -1;
}

// The same of this process.
inline int64_t StatusKilobytes(const char* field) {
  return StatusKilobytesIn("/proc/self/status", field);
}

// Starts the peak (VmHWM) afresh at the resident size now, so what ran
// before does not count. Memory freed before goes back to the system first,
// so a later allocation that reuses it still shows in the peak.
inline void ResetPeakMemory() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace bench
