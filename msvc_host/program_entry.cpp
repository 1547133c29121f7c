#include "component/msvc/static_objects.h"
#include "msvc_host/system.h"

// The program: the test cases, or the benchmarks.
int run_program();

// Where the system starts the program: static objects first, as Microsoft's run-time
// would, then the program; the status is what it answered.
extern "C" void __cdecl mainCRTStartup() {
    msvc_runtime::run_initializers();
    const int status = run_program();
    msvc_runtime::run_destructors();
    msvc_host::exit_process(static_cast<unsigned>(status));
}
