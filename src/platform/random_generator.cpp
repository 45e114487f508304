#include "platform/random_generator.h"

#include <array>

namespace platform {

RandomGenerator::RandomGenerator() {
    seedFromSystem();
}

void RandomGenerator::seedFromSystem() {
    // Eight words of the system's randomness: one 32-bit word would leave
    // the generator only four billion starting points.
    std::random_device device;
    std::array<std::uint32_t, 8> words;
    for (std::uint32_t& word : words) word = device();
    std::seed_seq sequence(words.begin(), words.end());
    m_engine.seed(sequence);
}

std::uint64_t RandomGenerator::below(std::uint64_t count) {
    // Rejection keeps every result equally likely: the draws above the last
    // whole multiple of count would favour the small results.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % count;
    std::uint64_t draw;
    do {
        draw = m_engine();
    } while (draw >= limit);
    return draw % count;
}

}  // namespace platform
