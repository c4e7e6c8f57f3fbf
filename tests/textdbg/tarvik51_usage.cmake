# Runs `tarvik51 PROG MAIN` and checks its output and exit code.
execute_process(COMMAND ${PROGRAM} PROG MAIN RESULT_VARIABLE code OUTPUT_VARIABLE output)
set(expected "Invalid command line! Usage: tarvik51 <problemName> <moduleName> <reportFile>\n")
if(NOT code EQUAL 1 OR NOT output STREQUAL expected)
  message(FATAL_ERROR "exit code ${code}, output '${output}'")
endif()
