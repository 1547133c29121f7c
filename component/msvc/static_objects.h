#pragma once

// The module's static objects as Microsoft's compiler leaves them: a table of
// initialisers between two marker sections, and destructors registered through atexit
// while those run. Whoever enters the module first (the DLL entry, a program's start)
// runs the initialisers, and runs the destructors when the module goes away.
namespace msvc_runtime {

// Runs every initialiser in the order the link laid them out.
void run_initializers() noexcept;

// Runs the registered destructors, the last registered first, each once.
void run_destructors() noexcept;

}  // namespace msvc_runtime
