#include "platform/random_generator.h"

#include <ctime>

namespace platform {

int RandomGenerator::next() {
    m_state = m_state * 214013u + 2531011u;  // unsigned: wraps modulo 2^32
    return static_cast<int>((m_state >> 16) & 0x7FFFu);
}

std::uint32_t RandomGenerator::clockSeed() {
    return static_cast<std::uint32_t>(std::time(nullptr));
}

}  // namespace platform
