#include "core/random.h"

#include <atomic>
#include <chrono>

namespace eng {

std::uint64_t entropy_seed() {
  static std::atomic<std::uint64_t> made{0};
  const auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  const auto mono = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // Mixing constants of splitmix64, so nearby clock readings give unrelated seeds.
  std::uint64_t z = wall ^ (mono << 1) ^ (++made * 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

std::function<std::uint32_t()> seeded_draws(std::uint64_t seed) {
  return [generator = Pcg32(seed)]() mutable { return generator.next(); };
}

Random::Random() : _gen(entropy_seed()) {}

double Random::unit() {
  // 53 random bits make every double in [0, 1) of that spacing equally likely.
  const std::uint64_t hi = _gen.next() >> 5;
  const std::uint64_t lo = _gen.next() >> 6;
  return static_cast<double>((hi << 26) | lo) * (1.0 / 9007199254740992.0);
}

}  // namespace eng
