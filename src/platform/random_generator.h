// The random generator the display window draws jokes with: the classic C
// run-time rule x := x * 214013 + 2531011 (mod 2^32), r = bits 16..30 of x,
// so every draw is 0 ... 32767. Seeded by its owner (from the clock at
// start-up, with a fixed seed in tests).
#pragma once

#include <cstdint>

namespace platform {

class RandomGenerator {
  public:
    static constexpr int kMax = 32767;

    // An unseeded run-time generator starts as if seeded with 1.
    explicit RandomGenerator(std::uint32_t seed = 1) : m_state(seed) {}

    void seed(std::uint32_t seed) { m_state = seed; }
    int next();
    std::uint32_t state() const { return m_state; }

    // The current time in seconds, cut to 32 bits: the start-up seed.
    static std::uint32_t clockSeed();

  private:
    std::uint32_t m_state;
};

}  // namespace platform
