#pragma once

#include <cstdint>

// The few system calls the test host makes, kept apart from the system's own headers
// (which define a GUID of their own).
namespace msvc_host {

// The library loaded by name or path; none when it cannot be.
void* load_library(const char* path);
// The address of the library's export, none when it lacks it.
void* find_export(void* library, const char* name);
void unload_library(void* library);

// Writes the bytes to standard output.
void write_out(const char* text, uint32_t length);

[[noreturn]] void exit_process(unsigned status);

// The wall clock, in nanoseconds from some moment.
double wall_clock_ns();

// A clock of the time the calling thread has run, which other work on the machine
// cannot move: the Linux kernel's thread CPU clock in nanoseconds when the program runs
// under Wine on Linux (Windows' own thread times there step by about 10 ms), else the
// thread's cycle count.
struct thread_clock {
    const char* unit;  // "ns" or "cycles"
    double (*now)();
};
thread_clock thread_cpu_clock();

// The Linux kernel's CPU clock of the calling thread, in nanoseconds, asked directly
// of the kernel; only for a program that runs under Wine on Linux.
double linux_thread_cpu_ns();

// A lock of the system's own (a critical section), held by one thread at a time.
class system_lock {
public:
    system_lock();
    system_lock(const system_lock&) = delete;
    system_lock& operator=(const system_lock&) = delete;
    ~system_lock();
    void lock();
    void unlock();

private:
    // A critical section's storage: four pointer-sized fields and two 32-bit counts.
    alignas(8) unsigned char m_section[4 * sizeof(void*) + 8];
};

}  // namespace msvc_host
