# Packs the shipped libraries into build/foo_tallymere.zip: the 32-bit DLL at the root,
# the 64-bit DLL under x64/, the README and the licence. Run from the source tree after
# both Windows builds: cmake -P cmake/package.cmake
set(root ${CMAKE_CURRENT_LIST_DIR}/..)
set(x86 ${root}/build/win32/bin/foo_tallymere.dll)
set(x64 ${root}/build/win64/bin/foo_tallymere.dll)
foreach(dll IN ITEMS ${x86} ${x64})
  if(NOT EXISTS ${dll})
    message(FATAL_ERROR "${dll} is missing: build the win32 and win64 presets first")
  endif()
endforeach()
set(stage ${root}/build/package)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage}/x64)
file(COPY ${x86} ${root}/README.md ${root}/LICENSE DESTINATION ${stage})
file(COPY ${x64} DESTINATION ${stage}/x64)
file(REMOVE ${root}/build/foo_tallymere.zip)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${root}/build/foo_tallymere.zip --format=zip
                        foo_tallymere.dll x64/foo_tallymere.dll README.md LICENSE
                WORKING_DIRECTORY ${stage} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot write build/foo_tallymere.zip")
endif()
message(STATUS "build/foo_tallymere.zip: foo_tallymere.dll (x86), x64/foo_tallymere.dll (x86-64), README.md, LICENSE")
