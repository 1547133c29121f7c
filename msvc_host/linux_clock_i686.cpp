/*
 * Asks the 32-bit Linux kernel directly for the calling thread's CPU time and answers it in
 * nanoseconds.
 */
#include "msvc_host/system.h"

namespace msvc_host {

// clock_gettime(CLOCK_THREAD_CPUTIME_ID) through the 32-bit Linux system call gate.
double linux_thread_cpu_ns() {
    constexpr int32_t clock_gettime_call = 265;
    constexpr int32_t thread_cpu_time = 3;
    struct {
        int32_t seconds;
        int32_t nanoseconds;
    } time = {};
    int32_t result = clock_gettime_call;
    // eax carries the call number in and the kernel's result out; a nonzero result yields 0.
    asm volatile("int $0x80" : "+a"(result) : "b"(thread_cpu_time), "c"(&time) : "memory");
    return result == 0 ? double(time.seconds) * 1e9 + double(time.nanoseconds) : 0.0;
}

}  // namespace msvc_host
