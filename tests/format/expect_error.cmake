# Runs PROGRAM with INPUT on standard input and expects it to fail with a
# message on stderr that matches MESSAGE, and to print nothing for the lines
# after the bad one (LINES_BEFORE lines of output at most).
execute_process(
  COMMAND ${PROGRAM}
  INPUT_FILE ${INPUT}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE error
  RESULT_VARIABLE rc)
if(rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} succeeded on ${INPUT}; expected a failure")
endif()
if(NOT error MATCHES "${MESSAGE}")
  message(FATAL_ERROR "stderr \"${error}\" does not match \"${MESSAGE}\"")
endif()
string(REGEX MATCHALL "\n" newlines "${output}")
list(LENGTH newlines printed)
if(printed GREATER LINES_BEFORE)
  message(FATAL_ERROR "printed ${printed} lines, expected at most ${LINES_BEFORE}:\n${output}")
endif()
