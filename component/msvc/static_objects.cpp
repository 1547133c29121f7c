#include "component/msvc/static_objects.h"

namespace {

using initializer = void(__cdecl*)();

// The compiler puts each translation unit's initialiser into .CRT$XCU; the linker
// sorts the sections of one group by the text after the '$', so these two markers
// enclose every initialiser. The linker may pad between them with zeros.
#pragma section(".CRT$XCA", read)
#pragma section(".CRT$XCZ", read)
__declspec(allocate(".CRT$XCA")) const initializer first_marker = nullptr;
__declspec(allocate(".CRT$XCZ")) const initializer last_marker = nullptr;

// Room for the module's static objects with destructors: a handful. A registration
// beyond it fails, as atexit may, and the object then is never destroyed.
constexpr int destructor_capacity = 32;
initializer destructors[destructor_capacity];
int destructor_count = 0;

}  // namespace

// The compiler registers the destructor of each static object here, right after
// constructing it. The module's own list, not the process's: the objects must go
// when the module is unloaded, before its code does.
extern "C" int __cdecl atexit(void(__cdecl* destructor)()) {
    if (destructor_count == destructor_capacity) return -1;
    destructors[destructor_count++] = destructor;
    return 0;
}

namespace msvc_runtime {

void run_initializers() noexcept {
    // Walked as addresses: the markers are distinct objects that the link made adjacent.
    const initializer* volatile end = &last_marker;
    for (const initializer* entry = &first_marker + 1; entry < end; ++entry) {
        if (*entry != nullptr) (*entry)();
    }
}

void run_destructors() noexcept {
    while (destructor_count > 0) destructors[--destructor_count]();
}

}  // namespace msvc_runtime
