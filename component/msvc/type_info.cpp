#include <cstdlib>

// The table of std::type_info. Every type descriptor the compiler emits for exception
// matching points at it; nothing ever destroys a descriptor, so its one slot, the
// deleting destructor, must never run.
namespace {

// Its calling convention does not matter: it takes nothing from its arguments and
// never returns.
[[noreturn]] void destroy_descriptor(void*, unsigned) { std::abort(); }

}  // namespace

extern "C" const void* const type_info_table[] __asm__("??_7type_info@@6B@") = {
    reinterpret_cast<const void*>(&destroy_descriptor)};
