# The shipped DLL for Windows in the player's C++ ABI (cmake/msvc-i686.cmake for x86,
# cmake/msvc-x86_64.cmake for x86-64), the run-time layer that Microsoft's run-time
# would otherwise provide, and the test host that drives the DLL as the player does,
# under Wine. Files that only one processor needs end in _<processor>.
set(processor ${CMAKE_SYSTEM_PROCESSOR})

# Programs and the library side by side, where the loader looks first.
set_target_properties(foo_tallymere PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# An import library made from a .def file in the tree, as the target NAME_import. The
# files name the functions as 32-bit x86 decorates them (name@bytes for __stdcall);
# x86-64 has one calling convention and no decoration, so there the decoration goes.
function(tallymere_import_library name def)
  set(lib ${PROJECT_BINARY_DIR}/${name}.lib)
  if(processor STREQUAL "x86_64")
    file(READ ${def} listed)
    string(REGEX REPLACE "@[0-9]+" "" listed "${listed}")
    set(def ${PROJECT_BINARY_DIR}/${name}.def)
    file(WRITE ${def} "${listed}")
  endif()
  add_custom_command(OUTPUT ${lib}
    COMMAND ${TALLYMERE_DLLTOOL} -m ${TALLYMERE_DLLTOOL_MACHINE} -k -d ${def} -l ${lib}
    DEPENDS ${def}
    COMMENT "Import library ${name}.lib")
  add_custom_target(${name}_import_lib DEPENDS ${lib})
  add_library(${name}_import INTERFACE)
  target_link_libraries(${name}_import INTERFACE ${lib})
  add_dependencies(${name}_import ${name}_import_lib)
endfunction()

tallymere_import_library(ucrtbase ${PROJECT_SOURCE_DIR}/component/msvc/ucrtbase.def)

# What every module of this ABI needs from a run-time, beyond the DLL entry or the
# program start that each adds of its own.
add_library(msvc_runtime OBJECT
  component/msvc/compiler_helpers.cpp
  component/msvc/compiler_helpers_${processor}.cpp
  component/msvc/exception.cpp
  component/msvc/new_delete.cpp
  component/msvc/static_objects.cpp
  component/msvc/type_info.cpp
)
# On x86 the loader runs only the exception handlers the load configuration lists; x86-64
# finds them in the unwind tables.
if(processor STREQUAL "i686")
  target_sources(msvc_runtime PRIVATE component/msvc/load_config_i686.cpp)
endif()
target_include_directories(msvc_runtime PRIVATE ${PROJECT_SOURCE_DIR})
add_library(msvc_runtime_library INTERFACE)
target_sources(msvc_runtime_library INTERFACE $<TARGET_OBJECTS:msvc_runtime>)
target_link_libraries(msvc_runtime_library INTERFACE ucrtbase_import)

tallymere_import_library(component_kernel32 ${PROJECT_SOURCE_DIR}/component/msvc/kernel32.def)
target_sources(foo_tallymere PRIVATE component/msvc/dll_entry.cpp component/exports.def)
target_link_libraries(foo_tallymere PRIVATE msvc_runtime_library component_kernel32_import)

# Checked after every link: the format, the one export, imports from the system alone,
# no x87 arithmetic. cmake/package.cmake packs both processors' DLLs.
add_custom_command(TARGET foo_tallymere POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:foo_tallymere> -DOBJDUMP=${CMAKE_OBJDUMP}
          -DPROCESSOR=${processor} -P ${PROJECT_SOURCE_DIR}/cmake/check_dll.cmake
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
          ${PROJECT_BINARY_DIR}/bin)
# The test host, a program of the player's ABI for the same processor, run under Wine.
tallymere_import_library(kernel32 ${PROJECT_SOURCE_DIR}/msvc_host/kernel32.def)
# A player's side of the boundary, its start and its report (msvc_host/), shared by the
# test host and the DLL's benchmark.
add_library(msvc_host_objects OBJECT
  pfc/memory_block.cpp
  msvc_host/host_objects.cpp
  msvc_host/linux_clock_${processor}.cpp
  msvc_host/program_entry.cpp
  msvc_host/report.cpp
  msvc_host/system.cpp
)
target_include_directories(msvc_host_objects PRIVATE ${PROJECT_SOURCE_DIR})
# The test host runs on the DLL's heap, so that its cases can drive that heap directly;
# the benchmark's host keeps the system heap, as a player's does.
add_executable(msvc_host $<TARGET_OBJECTS:msvc_host_objects> pfc/system_heap_windows.cpp tests/msvc_host/cases.cpp
                         tests/support/float_state.cpp)
target_include_directories(msvc_host PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(msvc_host PRIVATE msvc_runtime_library kernel32_import component_kernel32_import)
set_target_properties(msvc_host PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
target_link_options(msvc_host PRIVATE -Wl,/subsystem:console)
add_dependencies(msvc_host foo_tallymere)

# The DLL's benchmark in the same kind of host: built with the rest, run by hand
# (README, Benchmarks), as it takes a minute.
add_executable(msvc_bench
  $<TARGET_OBJECTS:msvc_host_objects>
  pfc/system_heap.cpp
  bench/floors.cpp
  bench/msvc_bench.cpp
  pfc/empty_text.cpp
  pfc/format.cpp
  pfc/item_collection.cpp
  pfc/string8.cpp
)
target_include_directories(msvc_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(msvc_bench PRIVATE msvc_runtime_library kernel32_import)
set_target_properties(msvc_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
target_link_options(msvc_bench PRIVATE -Wl,/subsystem:console)
add_dependencies(msvc_bench foo_tallymere)

enable_testing()
add_test(NAME msvc_host COMMAND msvc_host WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set_tests_properties(msvc_host PROPERTIES TIMEOUT ${TALLYMERE_TEST_LIMIT})
