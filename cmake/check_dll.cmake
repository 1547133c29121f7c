# Fails unless the DLL at LIBRARY is a 32-bit Windows library that exports
# foobar2000_get_interface alone under that undecorated name, imports from KERNEL32 and
# the system's C run-time alone, and leaves exception handling to the system's checked
# table of handlers (a library marked as having no handlers would have every C++
# exception that reaches it refused), and does no x87 arithmetic (whose rounding would
# follow the calling thread's precision setting; moving a double returned on the x87
# stack, as the calling convention does, is no arithmetic).
execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${LIBRARY}")
endif()
if(NOT headers MATCHES "file format pei-i386")
  message(FATAL_ERROR "${LIBRARY} is not pei-i386")
endif()
# One line per non-empty slot of the export table (the linker may leave slot 0 empty).
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n(([^\n]*\\[[ 0-9]+\\][^\n]*\n)*)" table "${headers}")
string(REGEX MATCHALL "\\] [^\n]+" exported "${CMAKE_MATCH_1}")
if(NOT exported STREQUAL "] foobar2000_get_interface")
  message(FATAL_ERROR "${LIBRARY} must export foobar2000_get_interface alone; it exports: ${exported}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
foreach(import IN LISTS imports)
  string(TOLOWER "${import}" import)
  if(NOT import MATCHES "^dll name: (kernel32|ucrtbase|msvcrt)\\.dll$")
    message(FATAL_ERROR "${LIBRARY} needs a library beyond the system's own: ${import}")
  endif()
endforeach()
if(headers MATCHES "NO_SEH")
  message(FATAL_ERROR "${LIBRARY} is marked as having no exception handlers")
endif()
if(NOT headers MATCHES "Entry a 0*[1-9a-f][0-9a-f]* [0-9a-f]+ Load Configuration Directory")
  message(FATAL_ERROR "${LIBRARY} has no load configuration, so no table of exception handlers")
endif()
execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn ${LIBRARY} OUTPUT_VARIABLE code RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} cannot disassemble ${LIBRARY}")
endif()
string(REGEX MATCHALL "\n[ 0-9a-f]+:\t(f(add|sub|subr|mul|div|divr)p?[sl]?|fi(add|sub|mul|div|ld|st|stp|sttp)[sl]*l?|fldcw|fsqrt|fscale|frndint)[ \t][^\n]*"
       x87 "${code}")
if(x87)
  message(FATAL_ERROR "${LIBRARY} does x87 arithmetic:${x87}")
endif()
message(STATUS "${LIBRARY}: pei-i386, exports foobar2000_get_interface alone, ${imports}, no x87 arithmetic")
