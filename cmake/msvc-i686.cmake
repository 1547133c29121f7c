# Windows x86 (32-bit) in the player's C++ ABI.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TALLYMERE_MSVC_TRIPLE i686-pc-windows-msvc)
set(TALLYMERE_MINGW i686-w64-mingw32)
set(TALLYMERE_PROCESSOR_DEFINE _X86_)
set(TALLYMERE_DLLTOOL_MACHINE i386)
# /safeseh fails the link unless every object registers its exception handlers.
set(TALLYMERE_EXTRA_LINK_FLAGS -Wl,/safeseh)
include(${CMAKE_CURRENT_LIST_DIR}/msvc-common.cmake)
