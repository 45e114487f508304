// Little-endian integers as dBASE files store them.
#pragma once

#include <cstdint>

namespace xbase::detail {

inline std::uint16_t getLittle16(const char* p) {
    // Plain char may be signed; read as unsigned, 0x80 stays 128 and does not spread sign bits
    // over the higher byte.
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

inline std::uint32_t getLittle32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    // Each byte is widened before the shift, since 0x80 or more shifted by 24 would not fit a
    // signed int.
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

inline void putLittle16(char* p, std::uint16_t value) {
    p[0] = static_cast<char>(value & 0xFF);
    p[1] = static_cast<char>(value >> 8);
}

inline void putLittle32(char* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        // The lowest byte goes first whatever the host's order: 0x12345678 is stored as 78 56 34
        // 12.
        p[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

}  // namespace xbase::detail
