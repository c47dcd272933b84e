# Runs PROGRAM with INPUT on standard input and compares its output with
# EXPECTED byte for byte. Used by ctest for the golden files.
execute_process(
  COMMAND ${PROGRAM}
  INPUT_FILE ${INPUT}
  OUTPUT_VARIABLE actual
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with ${rc} on ${INPUT}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  file(WRITE ${ACTUAL} "${actual}")
  message(FATAL_ERROR "output differs from ${EXPECTED}\n  diff -u ${EXPECTED} ${ACTUAL}")
endif()
