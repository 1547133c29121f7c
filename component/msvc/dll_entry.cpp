#include "component/msvc/static_objects.h"

namespace {

constexpr unsigned long process_detach = 0;
constexpr unsigned long process_attach = 1;

}  // namespace

// The loader calls this when the library is loaded into or unloaded from a process
// (thread notices are ignored). It stands where Microsoft's run-time would put its own:
// static objects are built before the host can call the entry function and destroyed
// when the host unloads the library.
extern "C" int __stdcall _DllMainCRTStartup(void*, unsigned long reason, void*) {
    if (reason == process_attach) msvc_runtime::run_initializers();
    if (reason == process_detach) msvc_runtime::run_destructors();
    return 1;
}
