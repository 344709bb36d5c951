#pragma once
// Makes allocations beyond a margin fail: RLIMIT_AS caps the address space
// of the process, so a read or a load that asks for more memory than there
// is meets the failure a machine without that memory gives. Only for a
// child process of the test: the cap holds until the process ends.
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace bramble::testing {

// The process's address space now, from /proc; 0 when it cannot be read.
inline size_t AddressSpaceBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0;
  statm >> pages;
  return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Caps the address space at what it is now plus spare bytes; false when
// the cap cannot be set.
inline bool LimitAddressSpace(size_t spare) {
  const rlim_t limit = AddressSpaceBytes() + spare;
  const rlimit address_space{limit, limit};
  return setrlimit(RLIMIT_AS, &address_space) == 0;
}

}  // namespace bramble::testing
