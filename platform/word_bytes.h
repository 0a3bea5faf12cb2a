#pragma once
// The bytes of a 64-bit word looked at all at once. Long texts (100,000 map
// names, a package's directory, a map list) are scanned eight bytes at a
// time where a loop over single bytes was most of the cost.
#include <cstdint>

namespace zindle::platform {

// 0x01 in every byte.
inline constexpr uint64_t kEachByte = 0x0101010101010101ull;

// The top bit of each byte of w that is zero, and no other bit. Exact for
// every byte (no carry runs from one byte into the next).
constexpr uint64_t ZeroBytes(uint64_t w) {
    constexpr uint64_t kLow7 = kEachByte * 0x7F;
    return ~(((w & kLow7) + kLow7) | w | kLow7);
}

// The top bit of each byte of w that equals c.
constexpr uint64_t BytesEqual(uint64_t w, unsigned char c) { return ZeroBytes(w ^ (kEachByte * c)); }

static_assert(BytesEqual(0x0A00410A0A000A41ull, '\n') == 0x8000008080008000ull);

}  // namespace zindle::platform
