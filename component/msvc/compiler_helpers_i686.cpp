#include <cstdint>

// The 32-bit x86 helpers of Microsoft's run-time: 64-bit division and the stack probe.

namespace {

struct quotient_remainder {
    uint64_t quotient;
    uint64_t remainder;
};

// (high:low) / divisor in one hardware division; high must be below divisor.
uint32_t divide_wide(uint32_t high, uint32_t low, uint32_t divisor, uint32_t& remainder) {
    uint32_t quotient;
    __asm__("divl %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor));
    return quotient;
}

// Unsigned 64-bit division without 64-bit division in the source, which would call
// back into these helpers. A divisor of 32 bits takes two hardware divisions; a wider
// one leaves a quotient below 2^32, found a bit at a time.
quotient_remainder divide(uint64_t dividend, uint64_t divisor) {
    const uint32_t high = static_cast<uint32_t>(dividend >> 32);
    const uint32_t low = static_cast<uint32_t>(dividend);
    if (divisor >> 32 == 0) {
        const uint32_t d = static_cast<uint32_t>(divisor);
        uint32_t carry = 0;
        const uint32_t quotient_high = divide_wide(0, high, d, carry);
        uint32_t remainder = 0;
        const uint32_t quotient_low = divide_wide(carry, low, d, remainder);
        return {(uint64_t{quotient_high} << 32) | quotient_low, remainder};
    }
    uint64_t quotient = 0;
    uint64_t remainder = dividend;
    for (int shift = 32; shift >= 0; --shift) {
        if ((remainder >> shift) >= divisor) {
            remainder -= divisor << shift;
            quotient |= uint64_t{1} << shift;
        }
    }
    return {quotient, remainder};
}

}  // namespace

extern "C" uint64_t tallymere_unsigned_quotient(uint64_t dividend, uint64_t divisor) {
    return divide(dividend, divisor).quotient;
}

extern "C" uint64_t tallymere_unsigned_remainder(uint64_t dividend, uint64_t divisor) {
    return divide(dividend, divisor).remainder;
}

// _aulldiv and _aullrem take the dividend and the divisor on the stack, answer in
// EDX:EAX and pop their arguments. Each copies its four argument words into an
// ordinary call and returns with ret 16.
#define TALLYMERE_STACK_HELPER(name, target)        \
    extern "C" __attribute__((naked)) void name() { \
        __asm__(                                    \
            "pushl 16(%esp)\n\t"                    \
            "pushl 16(%esp)\n\t"                    \
            "pushl 16(%esp)\n\t"                    \
            "pushl 16(%esp)\n\t"                    \
            "calll _" #target                       \
            "\n\t"                                  \
            "addl $16, %esp\n\t"                    \
            "retl $16");                            \
    }

TALLYMERE_STACK_HELPER(_aulldiv, tallymere_unsigned_quotient)
TALLYMERE_STACK_HELPER(_aullrem, tallymere_unsigned_remainder)

// A frame of EAX bytes, 4 KiB or more: the system commits the stack a page at a time,
// behind a guard page, so each page is touched in order before the stack pointer
// passes it. Returns with the frame allocated (ESP lowered by EAX) and EAX and ECX as
// they came.
extern "C" __attribute__((naked)) void _chkstk() {
    __asm__(
        "pushl %ecx\n\t"
        "leal 8(%esp), %ecx\n\t"  // the stack pointer before the call
        "1:\n\t"
        "cmpl $0x1000, %eax\n\t"
        "jb 2f\n\t"
        "subl $0x1000, %ecx\n\t"
        "testl %eax, (%ecx)\n\t"
        "subl $0x1000, %eax\n\t"
        "jmp 1b\n\t"
        "2:\n\t"
        "subl %eax, %ecx\n\t"
        "testl %eax, (%ecx)\n\t"
        "leal 4(%esp), %eax\n\t"  // where the return address is
        "movl %ecx, %esp\n\t"
        "movl -4(%eax), %ecx\n\t"
        "pushl (%eax)\n\t"
        "subl %esp, %eax\n\t"  // the size asked for, again
        "retl");
}
