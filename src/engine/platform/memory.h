#pragma once
// Memory: how the process's heap hands memory back to the system. A game on
// a software GPU keeps its textures and render targets in the heap too, and
// glibc's allocator gives freed memory back only at the top of the heap, so
// every picture loaded and dropped used to leave a hole that smaller blocks
// above it pinned: the resident size only grew.
//
// Usage, from the program's entry point:
//     eng::configure_heap();   // first thing, before anything big is made
//     ...
//     eng::trim_heap();        // at quiet moments: after start-up, a new game
//
// Where the C library is not glibc both calls do nothing. Not for counting
// or limiting what the game allocates.

#include <cstddef>

namespace eng {

// From now on every block of HEAP_MAP_THRESHOLD bytes or more gets a mapping
// of its own, given back to the system the moment it is freed.
void configure_heap();
inline constexpr std::size_t HEAP_MAP_THRESHOLD = std::size_t{1} << 20;

// Gives the whole free pages inside the heap back to the system. Takes a few
// milliseconds on a heap of some tens of megabytes.
void trim_heap();

// The process's resident memory in bytes now; 0 where the system does not say.
std::size_t resident_bytes();

}  // namespace eng
