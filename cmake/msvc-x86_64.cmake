# Windows x86-64 in the player's C++ ABI (the players' 64-bit editions).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TALLYMERE_MSVC_TRIPLE x86_64-pc-windows-msvc)
set(TALLYMERE_MINGW x86_64-w64-mingw32)
set(TALLYMERE_PROCESSOR_DEFINE _AMD64_)
set(TALLYMERE_DLLTOOL_MACHINE i386:x86-64)
set(TALLYMERE_EXTRA_LINK_FLAGS "")
include(${CMAKE_CURRENT_LIST_DIR}/msvc-common.cmake)
