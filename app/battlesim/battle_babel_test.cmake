cmake_policy(SET CMP0054 NEW)
# battle-sim battle --mode babel: the demo climb fights both layers (the first buff chosen, the
# fallen general revived on the second) and two processes of one seed print the same line.
function(run_climb out_var)
  execute_process(COMMAND ${SIM} battle --mode babel --runs 1 --seed 5 RESULT_VARIABLE code
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "battle-sim battle --mode babel: exit ${code}\n${out}\n${err}")
  endif()
  string(REGEX MATCH "^[^\n]*" line "${out}")
  set(${out_var} "${line}" PARENT_SCOPE)
endfunction()

run_climb(first)
if(NOT first MATCHES "\"layers\":\\[\"babel layer 1: EndWin, buffs 1, revived 0\",\"babel layer 2: End(Win|Fail), buffs 1, revived 1\"\\]")
  message(FATAL_ERROR "the climb's layers are not both fought with their buff and revive:\n${first}")
endif()
run_climb(second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "one seed, two climbs:\n${first}\n${second}")
endif()
message(STATUS "${first}")
