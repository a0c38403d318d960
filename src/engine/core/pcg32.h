#pragma once
// Pcg32: the seeded pseudo-random generator (O'Neill's PCG-XSH-RR, 64-bit
// state, 32-bit output). One seed gives the same sequence of draws on every
// compiler, standard library and device, which the daily puzzle depends on:
// every player must get the same shuffle on the same date.
//
// It is not for cryptography, and it deliberately offers no std::
// distribution: those are left to each standard library to define, so their
// draws differ between platforms. Bounded draws use Lemire's multiply-shift
// with rejection, which is exactly uniform.

#include <cstdint>

namespace eng {

class Pcg32 {
 public:
  // The reference generator's default stream, so the draws match the
  // published PCG32 sequence for the same seed.
  static constexpr std::uint64_t DEFAULT_STREAM = 54u;

  explicit Pcg32(std::uint64_t seed = 0, std::uint64_t stream = DEFAULT_STREAM) { reseed(seed, stream); }

  // Restarts the sequence as pcg32_srandom_r(seed, stream) does.
  void reseed(std::uint64_t seed, std::uint64_t stream = DEFAULT_STREAM) {
    _state = 0;
    _inc = (stream << 1u) | 1u;
    next();
    _state += seed;
    next();
  }

  // A uniform draw from 0 … 2^32 − 1.
  std::uint32_t next() {
    const std::uint64_t old = _state;
    _state = old * MULTIPLIER + _inc;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }

  // A uniform draw from 0 … bound − 1; 0 when bound is 0.
  std::uint32_t below(std::uint32_t bound) {
    if (bound == 0) return 0;
    std::uint64_t product = std::uint64_t{next()} * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
      // Reject the few low parts that would make some results one draw more
      // likely than others; (2^32 − bound) mod bound of them exist.
      const std::uint32_t threshold = (0u - bound) % bound;
      while (low < threshold) {
        product = std::uint64_t{next()} * bound;
        low = static_cast<std::uint32_t>(product);
      }
    }
    return static_cast<std::uint32_t>(product >> 32u);
  }

  // A uniform draw from lo … hi inclusive (lo ≤ hi).
  int between(int lo, int hi) {
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo + 1);
    return static_cast<int>(lo + static_cast<std::int64_t>(below(span)));
  }

 private:
  static constexpr std::uint64_t MULTIPLIER = 6364136223846793005ull;
  std::uint64_t _state = 0;
  std::uint64_t _inc = 1;
};

}  // namespace eng
