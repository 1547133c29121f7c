/*
 * Asks the x86-64 Linux kernel directly for the calling thread's CPU time and answers it in
 * nanoseconds.
 */
#include "msvc_host/system.h"

namespace msvc_host {

// clock_gettime(CLOCK_THREAD_CPUTIME_ID) through the x86-64 Linux system call.
double linux_thread_cpu_ns() {
    constexpr long long clock_gettime_call = 228;
    constexpr long long thread_cpu_time = 3;
    struct {
        long long seconds;
        long long nanoseconds;
    } time = {};
    long long result = clock_gettime_call;
    // The syscall instruction overwrites rcx and r11, hence the clobbers; a nonzero result in rax
    // yields 0.
    asm volatile("syscall" : "+a"(result) : "D"(thread_cpu_time), "S"(&time) : "rcx", "r11", "memory");
    return result == 0 ? double(time.seconds) * 1e9 + double(time.nanoseconds) : 0.0;
}

}  // namespace msvc_host
