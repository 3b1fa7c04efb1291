// fixed.h: numbers are 16-bit integers, products and sums of products 32-bit, as on the 386.
// These helpers make each cut, shift and division of the original arithmetic explicit.
#pragma once

#include <cstdint>

namespace zelto {

// Keeps the low 16 bits of a value, read back as a signed 16-bit number (two's complement wrap).
constexpr int16_t wrap16(int32_t v) { return static_cast<int16_t>(v); }

// Keeps the low 8 bits of a value (colour sums, texture coordinates).
constexpr uint8_t low8(int32_t v) { return static_cast<uint8_t>(v); }

// 16-bit register arithmetic: the sum, difference or product cut to its low 16 bits.
constexpr int16_t add16(int32_t a, int32_t b) { return wrap16(a + b); }
constexpr int16_t sub16(int32_t a, int32_t b) { return wrap16(a - b); }
constexpr int16_t mul16(int16_t a, int16_t b) { return wrap16(int32_t{a} * int32_t{b}); }

// A 16 x 16 -> 32-bit signed product.
constexpr int32_t mul32(int16_t a, int16_t b) { return int32_t{a} * int32_t{b}; }

// Arithmetic shift right: rounds toward minus infinity.
constexpr int32_t sar(int32_t v, int bits) { return v >> bits; }

// Division truncating toward zero, as the 386's IDIV.
constexpr int32_t div_trunc(int32_t a, int32_t b) { return a / b; }

// A 32-bit sum that wraps instead of overflowing, as a register add does.
constexpr int32_t add32_wrap(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace zelto
