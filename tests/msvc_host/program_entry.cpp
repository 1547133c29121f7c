#include "component/msvc/static_objects.h"
#include "tests/msvc_host/system.h"

int run_cases();

// Where the system starts the program: static objects first, as Microsoft's run-time
// would, then the cases; the status is what the cases answered.
extern "C" void __cdecl mainCRTStartup() {
    msvc_runtime::run_initializers();
    const int status = run_cases();
    msvc_runtime::run_destructors();
    msvc_host::exit_process(static_cast<unsigned>(status));
}
