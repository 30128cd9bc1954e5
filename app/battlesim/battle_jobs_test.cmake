cmake_policy(SET CMP0054 NEW)
# battle-sim battle --jobs: twenty seeds in one process print the lines of twenty single runs (no
# state of one battle reaches the next); over four worker processes the output is exactly that of
# one process, totals line included but for the rate, with more workers than battles too.
function(run_sim out_var)
  execute_process(COMMAND ${SIM} battle ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0 AND NOT code EQUAL 1)
    message(FATAL_ERROR "battle-sim ${ARGN}: exit ${code}\n${err}")
  endif()
  string(REGEX REPLACE "\"battlesPerSecond\":[0-9.e+-]+" "\"battlesPerSecond\":x" out "${out}")
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

run_sim(one_process --runs 20 --seed 1)
set(singles "")
foreach(seed RANGE 1 20)
  run_sim(single --runs 1 --seed ${seed})
  string(REGEX REPLACE "{\"battles\":[^\n]*\n$" "" single "${single}")
  string(APPEND singles "${single}")
endforeach()
string(APPEND singles "{\"battles\":20,\"battlesPerSecond\":x}\n")
if(NOT one_process STREQUAL singles)
  message(FATAL_ERROR "twenty battles in one process differ from twenty single runs:\n${one_process}\n--\n${singles}")
endif()

run_sim(four_jobs --runs 20 --seed 1 --jobs 4)
if(NOT four_jobs STREQUAL one_process)
  message(FATAL_ERROR "--jobs 4 differs from --jobs 1:\n${four_jobs}\n--\n${one_process}")
endif()

# More jobs than battles, in the tower defence.
run_sim(td_one --mode td --runs 3 --seed 5)
run_sim(td_jobs --mode td --runs 3 --seed 5 --jobs 8)
if(NOT td_jobs STREQUAL td_one OR NOT td_one MATCHES "\"seed\":7,[^\n]*\"mode\":\"td\"")
  message(FATAL_ERROR "tower defence over jobs differs:\n${td_jobs}\n--\n${td_one}")
endif()
