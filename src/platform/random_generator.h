// The random generator jokes are drawn with: a 64-bit Mersenne Twister,
// seeded by the system in the program and the companion, and with a fixed
// seed in tests so that a test's draws repeat.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class RandomGenerator {
  public:
    // Seeded by the system (std::random_device), so that two runs, even two
    // within one second, draw differently.
    RandomGenerator();
    explicit RandomGenerator(std::uint64_t seed) : m_engine(seed) {}

    void seed(std::uint64_t seed) { m_engine.seed(seed); }
    // Reseeds from the system.
    void seedFromSystem();

    // A number 0 ... count - 1, every one equally likely.
    // REQUIRES: count > 0.
    std::uint64_t below(std::uint64_t count);

  private:
    std::mt19937_64 m_engine;
};

}  // namespace platform
