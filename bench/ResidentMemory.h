#pragma once
// The process's resident memory, for the soak benches' counters.

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace zindelo::benchsupport {

// In MB, from /proc/self/statm.
inline double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

// In MB, what malloc has handed out and not had back: beside the resident memory, it tells the
// app's own growth from the allocator's and the drivers' mappings.
inline double heapInUseMegabytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

}  // namespace zindelo::benchsupport
