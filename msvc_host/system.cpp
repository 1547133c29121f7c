/*
 * Provides the test host's system services through Windows calls declared here by hand: library
 * loading, console output, process exit, clocks and a critical-section lock. Each call to
 * thread_cpu_clock checks for Wine on a Linux host and then hands out the kernel's thread clock in
 * nanoseconds; otherwise it hands out the thread's cycle count.
 */
#include "msvc_host/system.h"

extern "C" {
__declspec(dllimport) void* __stdcall LoadLibraryA(const char* path);
__declspec(dllimport) void* __stdcall GetProcAddress(void* module, const char* name);
__declspec(dllimport) int __stdcall FreeLibrary(void* module);
__declspec(dllimport) void* __stdcall GetStdHandle(unsigned long which);
__declspec(dllimport) int __stdcall WriteFile(void* file, const void* data, unsigned long length,
                                              unsigned long* written, void* overlapped);
[[noreturn]] __declspec(dllimport) void __stdcall ExitProcess(unsigned status);
__declspec(dllimport) int __stdcall QueryPerformanceCounter(long long* count);
__declspec(dllimport) int __stdcall QueryPerformanceFrequency(long long* frequency);
__declspec(dllimport) void __stdcall InitializeCriticalSection(void* section);
__declspec(dllimport) void __stdcall DeleteCriticalSection(void* section);
__declspec(dllimport) void __stdcall EnterCriticalSection(void* section);
__declspec(dllimport) void __stdcall LeaveCriticalSection(void* section);
__declspec(dllimport) void* __stdcall GetModuleHandleA(const char* name);
__declspec(dllimport) void* __stdcall GetCurrentThread();
__declspec(dllimport) int __stdcall QueryThreadCycleTime(void* thread, unsigned long long* cycles);
}

namespace msvc_host {

namespace {

constexpr unsigned long standard_output = static_cast<unsigned long>(-11);

}  // namespace

void* load_library(const char* path) { return LoadLibraryA(path); }

void* find_export(void* library, const char* name) { return GetProcAddress(library, name); }

void unload_library(void* library) { FreeLibrary(library); }

void write_out(const char* text, uint32_t length) {
    unsigned long written = 0;
    WriteFile(GetStdHandle(standard_output), text, length, &written, nullptr);
}

void exit_process(unsigned status) { ExitProcess(status); }

// The count is multiplied before dividing, so a frequency of 10 MHz and a count of 25,000,000 give
// 2.5e9 ns.
double wall_clock_ns() {
    long long count = 0;
    long long frequency = 1;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count) * 1e9 / static_cast<double>(frequency);
}

namespace {

// Wine's own export, which tells the system it runs on.
using host_version_function = void(__cdecl*)(const char** system, const char** release);

bool runs_on_linux() {
    // When ntdll lacks this export, the program is not running under Wine, and the answer is
    // false.
    void* ntdll = GetModuleHandleA("ntdll.dll");
    const auto host_version =
        ntdll != nullptr ? reinterpret_cast<host_version_function>(GetProcAddress(ntdll, "wine_get_host_version"))
                         : nullptr;
    if (host_version == nullptr) return false;
    const char* system = nullptr;
    const char* release = nullptr;
    host_version(&system, &release);
    const char linux_name[] = "Linux";
    // All six bytes are compared, the terminator included, so the system must be named exactly
    // "Linux" and not merely begin with it.
    for (uint32_t i = 0; i < sizeof linux_name; ++i) {
        if (system == nullptr || system[i] != linux_name[i]) return false;
    }
    return true;
}

double thread_cycles() {
    unsigned long long cycles = 0;
    // Counts only the cycles this thread has run; GetCurrentThread's pseudo-handle needs no
    // closing.
    QueryThreadCycleTime(GetCurrentThread(), &cycles);
    return static_cast<double>(cycles);
}

}  // namespace

// The unit travels with the function, so callers know whether now() answers nanoseconds or cycles.
thread_clock thread_cpu_clock() {
    if (runs_on_linux()) return {"ns", linux_thread_cpu_ns};
    return {"cycles", thread_cycles};
}

// The critical section lives in m_section's bytes, so the lock must not be used before
// construction or after destruction.
system_lock::system_lock() { InitializeCriticalSection(m_section); }
system_lock::~system_lock() { DeleteCriticalSection(m_section); }
void system_lock::lock() { EnterCriticalSection(m_section); }
void system_lock::unlock() { LeaveCriticalSection(m_section); }

}  // namespace msvc_host
