# Windows in the C++ ABI of the player's compiler, for one processor: clang in MSVC mode,
# linked by lld-link. No Microsoft headers or libraries: the C headers come from
# MinGW-w64 (read as by GCC, in their UCRT form), the C++ library headers from libc++
# (header-only), and what Microsoft's run-time would add is the component's own
# (component/msvc). Import libraries are made from the .def files in the tree.
# The including file sets TALLYMERE_MSVC_TRIPLE, TALLYMERE_MINGW (the MinGW-w64 target
# folder and tool prefix), TALLYMERE_PROCESSOR_DEFINE (what GCC defines for the
# processor), TALLYMERE_DLLTOOL_MACHINE and TALLYMERE_EXTRA_LINK_FLAGS.
set(CMAKE_SYSTEM_NAME Windows)
set(TALLYMERE_MSVC_ABI ON)

find_program(TALLYMERE_CLANG NAMES clang++-14 clang++ REQUIRED)
set(CMAKE_CXX_COMPILER ${TALLYMERE_CLANG})
set(CMAKE_CXX_COMPILER_TARGET ${TALLYMERE_MSVC_TRIPLE})
find_program(CMAKE_LINKER NAMES lld-link-14 lld-link REQUIRED)
find_program(TALLYMERE_DLLTOOL NAMES llvm-dlltool-14 llvm-dlltool REQUIRED)
find_program(CMAKE_OBJDUMP NAMES ${TALLYMERE_MINGW}-objdump objdump REQUIRED)

set(msvc_include ${CMAKE_CURRENT_LIST_DIR}/../component/msvc/include)
# Floating point in SSE2, as the player's compiler does by default: x87 arithmetic
# would round to whatever precision the calling thread has set.
set(CMAKE_CXX_FLAGS_INIT
    "-msse2 -mfpmath=sse -nostdinc++ -isystem ${msvc_include} -isystem /usr/lib/llvm-14/include/c++/v1 -isystem /usr/${TALLYMERE_MINGW}/include -fgnuc-version=4.2.1 -D${TALLYMERE_PROCESSOR_DEFINE} -D_UCRT -D__CRT__NO_INLINE")
# Nothing is linked that is not named: the run-time layer and the import libraries.
set(link_flags "-Wno-unused-command-line-argument -fuse-ld=lld -nostdlib -Wl,/nodefaultlib -Wl,/manifest:no ${TALLYMERE_EXTRA_LINK_FLAGS}")
set(CMAKE_EXE_LINKER_FLAGS_INIT ${link_flags})
set(CMAKE_MODULE_LINKER_FLAGS_INIT ${link_flags})
set(CMAKE_CXX_STANDARD_LIBRARIES "" CACHE STRING "" FORCE)
# A test program cannot link before the run-time layer exists.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
