# Runs `stripectl reports` on the worked example (under the emulator for a Windows build)
# and requires exactly the expected lines; a Windows console's CRLF counts as a line end.
get_filename_component(data ${EXPECTED} DIRECTORY)
execute_process(COMMAND ${EMULATOR} ${STRIPECTL} reports ${data}/tarjex.ini
                OUTPUT_VARIABLE output RESULT_VARIABLE result)
string(REPLACE "\r\n" "\n" output "${output}")
file(READ ${EXPECTED} expected)
if(NOT result EQUAL 0 OR NOT output STREQUAL expected)
  message(FATAL_ERROR "stripectl reports gave (exit ${result}):\n${output}\nexpected:\n${expected}")
endif()
