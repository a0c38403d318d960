// The heap helpers: with the heap configured, a big block freed goes back
// to the system at once even after the allocator has seen bigger ones, and
// trimming gives back the free pages that live blocks around them pin.
#include "platform/memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t MB = std::size_t{1} << 20;

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
constexpr bool HEAP_IS_GLIBC = true;
#else
constexpr bool HEAP_IS_GLIBC = false;
#endif

using Block = std::unique_ptr<char[]>;

// A block whose pages are all touched, so they count as resident.
Block touched(std::size_t bytes) {
  Block block(new char[bytes]);
  std::memset(block.get(), 1, bytes);
  return block;
}

class Heap : public ::testing::Test {
 protected:
  void SetUp() override {
    // A sanitizer's allocator keeps freed blocks back on purpose.
    if (!HEAP_IS_GLIBC || eng::resident_bytes() == 0) GTEST_SKIP() << "not glibc's heap on Linux";
    eng::configure_heap();
  }
};

}  // namespace

TEST_F(Heap, ABigBlockFreedLeavesAtOnceAfterABiggerOneWasFreed) {
  // Freeing one block of 8 MB is what used to raise glibc's threshold, so
  // the blocks of 2 MB after it went into the heap, where the small blocks
  // made between them kept them.
  touched(8 * MB).reset();
  std::vector<Block> big, small;
  for (int i = 0; i < 24; ++i) {
    big.push_back(touched(2 * MB));
    small.push_back(touched(64));
  }
  const std::size_t holding = eng::resident_bytes();
  big.clear();
  const std::size_t after = eng::resident_bytes();
  EXPECT_LT(after + 40 * MB, holding) << "of 48 MB freed, " << (holding - after) / MB << " MB went back";
}

TEST_F(Heap, TrimmingGivesBackFreePagesBetweenLiveBlocks) {
  // Blocks below the threshold share the heap; keeping every eighth alive
  // leaves holes that free() alone keeps.
  std::vector<Block> blocks;
  for (int i = 0; i < 512; ++i) blocks.push_back(touched(128 * 1024));
  for (std::size_t i = 0; i < blocks.size(); ++i)
    if (i % 8 != 0) blocks[i].reset();
  const std::size_t before = eng::resident_bytes();
  eng::trim_heap();
  const std::size_t after = eng::resident_bytes();
  EXPECT_LT(after + 40 * MB, before) << "of 56 MB in holes, " << (before - after) / MB << " MB went back";
}
