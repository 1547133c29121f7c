/*
 * Reads and loads the calling thread's x87 control word and SSE control register, one instruction
 * each, passing the value through memory as the instructions require.
 */
#include "tests/support/float_state.h"

namespace float_state {

uint16_t x87_control() {
    uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void set_x87_control(uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }

uint32_t sse_control() {
    uint32_t word = 0;
    asm volatile("stmxcsr %0" : "=m"(word));
    return word;
}

void set_sse_control(uint32_t word) { asm volatile("ldmxcsr %0" : : "m"(word)); }

}  // namespace float_state
