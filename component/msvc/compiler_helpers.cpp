// What the compiler's generated code calls on Windows and Microsoft's run-time would
// provide; no system library exports these. Each processor's own helpers stand in
// compiler_helpers_<processor>.cpp.
#include <cstdlib>

// Its presence tells the linker that the module uses floating point.
extern "C" int _fltused = 0;

// Reached when an exception leaves a function that promised not to throw.
extern "C" [[noreturn]] void __std_terminate() { std::abort(); }
