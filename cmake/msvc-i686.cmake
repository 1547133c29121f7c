# Windows x86 (32-bit) in the C++ ABI of the player's compiler: clang in MSVC mode,
# linked by lld-link. No Microsoft headers or libraries: the C headers come from
# MinGW-w64 (read as by GCC, in their UCRT form), the C++ library headers from libc++
# (header-only), and what Microsoft's run-time would add is the component's own
# (component/msvc). Import libraries are made from the .def files in the tree.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TALLYMERE_MSVC_ABI ON)

find_program(TALLYMERE_CLANG NAMES clang++-14 clang++ REQUIRED)
set(CMAKE_CXX_COMPILER ${TALLYMERE_CLANG})
set(CMAKE_CXX_COMPILER_TARGET i686-pc-windows-msvc)
find_program(CMAKE_LINKER NAMES lld-link-14 lld-link REQUIRED)
find_program(TALLYMERE_DLLTOOL NAMES llvm-dlltool-14 llvm-dlltool REQUIRED)
find_program(CMAKE_OBJDUMP NAMES i686-w64-mingw32-objdump objdump REQUIRED)

set(msvc_include ${CMAKE_CURRENT_LIST_DIR}/../component/msvc/include)
# Floating point in SSE2, as the player's compiler does by default: x87 arithmetic
# would round to whatever precision the calling thread has set.
set(CMAKE_CXX_FLAGS_INIT
    "-msse2 -mfpmath=sse -nostdinc++ -isystem ${msvc_include} -isystem /usr/lib/llvm-14/include/c++/v1 -isystem /usr/i686-w64-mingw32/include -fgnuc-version=4.2.1 -D_X86_ -D_UCRT -D__CRT__NO_INLINE")
# Nothing is linked that is not named: the run-time layer and the import libraries.
# /safeseh fails the link unless every object registers its exception handlers.
set(link_flags "-Wno-unused-command-line-argument -fuse-ld=lld -nostdlib -Wl,/nodefaultlib -Wl,/safeseh -Wl,/manifest:no")
set(CMAKE_EXE_LINKER_FLAGS_INIT ${link_flags})
set(CMAKE_MODULE_LINKER_FLAGS_INIT ${link_flags})
set(CMAKE_CXX_STANDARD_LIBRARIES "" CACHE STRING "" FORCE)
# A test program cannot link before the run-time layer exists.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
