#include "platform/memory.h"

#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <unistd.h>
#endif

namespace eng {

void configure_heap() {
#if defined(__GLIBC__)
  // glibc maps blocks above a threshold on their own, but raises the
  // threshold to the size of each such block that is freed (up to 32 MB):
  // after the first picture is dropped, later pictures and GPU copies of a
  // few megabytes land in the heap. A fixed threshold also stops that
  // raising, and a megabyte keeps the many small blocks of a frame in the
  // heap, where they are cheap.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(HEAP_MAP_THRESHOLD));
#endif
}

void trim_heap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

std::size_t resident_bytes() {
#if defined(__linux__)
  // The second number of statm is the resident size in pages.
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long total = 0, resident = 0;
  const bool read = std::fscanf(f, "%lu %lu", &total, &resident) == 2;
  std::fclose(f);
  return read ? resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
#else
  return 0;
#endif
}

}  // namespace eng
