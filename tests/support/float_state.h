#pragma once

#include <cstdint>

// The calling thread's floating-point control state on x86, which a player may change
// (some graphics libraries leave the x87 unit at 24-bit precision on their thread),
// set for a scope and given back at its end.
namespace float_state {

// x87 control word fields.
inline constexpr uint16_t x87_precision_mask = 0x0300;
inline constexpr uint16_t x87_precision_24 = 0x0000;
inline constexpr uint16_t x87_rounding_mask = 0x0C00;
inline constexpr uint16_t x87_round_down = 0x0400;
inline constexpr uint16_t x87_round_up = 0x0800;
inline constexpr uint16_t x87_round_toward_zero = 0x0C00;

// SSE control and status bits.
inline constexpr uint32_t sse_flush_to_zero = 0x8000;
inline constexpr uint32_t sse_denormals_are_zero = 0x0040;

uint16_t x87_control();
void set_x87_control(uint16_t word);
uint32_t sse_control();
void set_sse_control(uint32_t word);

// Replaces the masked fields of the x87 control word and sets the SSE bits for its
// lifetime.
class scope {
public:
    scope(uint16_t x87_mask, uint16_t x87_bits, uint32_t sse_bits) : m_x87(x87_control()), m_sse(sse_control()) {
        set_x87_control(static_cast<uint16_t>((m_x87 & ~x87_mask) | x87_bits));
        set_sse_control(m_sse | sse_bits);
    }
    scope(const scope&) = delete;
    scope& operator=(const scope&) = delete;
    ~scope() {
        set_x87_control(m_x87);
        set_sse_control(m_sse);
    }

private:
    uint16_t m_x87;
    uint32_t m_sse;
};

}  // namespace float_state
