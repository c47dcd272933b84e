# Feeds tavlo_replay one line (LINE) after a key, and checks that it exits
# with an error whose message names that line.
string(MAKE_C_IDENTIFIER "${LINE}" id)
set(input ${WORKDIR}/replay_rejects${id}.keys)
file(WRITE ${input} "1\n${LINE}\n2\n")
execute_process(
  COMMAND ${PROGRAM}
  INPUT_FILE ${input}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
if(rc EQUAL 0)
  message(FATAL_ERROR "tavlo_replay accepted '${LINE}'")
endif()
string(FIND "${err}" "${LINE}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "error message does not name '${LINE}': ${err}")
endif()
# The key before the directive was applied and printed; nothing after it ran.
string(REGEX MATCHALL "\n" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one state line before the error, got:\n${out}")
endif()
