cmake_policy(SET CMP0054 NEW)
# battle-sim battle: three battles in one process print the lines of three single runs, seed by
# seed; two seeds fight different battles; every line is JSON to python3; the client's main
# command prints one result line, the same in two processes but for the wall time.
function(run_sim out_var)
  execute_process(COMMAND ${SIM} battle --stage 1 ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT code EQUAL 0 AND NOT code EQUAL 1)
    message(FATAL_ERROR "battle-sim ${ARGN}: exit ${code}\n${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# The battle lines of an output, without the closing total line.
function(battle_lines out_var text)
  string(REGEX REPLACE "{\"battles\":[^\n]*\n$" "" lines "${text}")
  set(${out_var} "${lines}" PARENT_SCOPE)
endfunction()

run_sim(three --runs 3 --seed 1)
if(NOT three MATCHES "\n{\"battles\":3,\"battlesPerSecond\":[0-9.e+-]+}\n$")
  message(FATAL_ERROR "no closing total line:\n${three}")
endif()
set(singles "")
foreach(seed 1 2 3)
  run_sim(one --runs 1 --seed ${seed})
  battle_lines(line "${one}")
  set(line_${seed} "${line}")
  string(APPEND singles "${line}")
endforeach()
battle_lines(three_lines "${three}")
if(NOT three_lines STREQUAL singles)
  message(FATAL_ERROR "three runs in one process differ from three single runs:\n${three_lines}\n--\n${singles}")
endif()
string(REGEX MATCH "\"digest\":\"[0-9a-f]+\"" digest_1 "${line_1}")
string(REGEX MATCH "\"digest\":\"[0-9a-f]+\"" digest_2 "${line_2}")
if(digest_1 STREQUAL "" OR digest_1 STREQUAL digest_2)
  message(FATAL_ERROR "seeds 1 and 2 fought the same battle:\n${line_1}${line_2}")
endif()

# Every line parses as JSON, each battle with its fields.
file(WRITE ${WORK}/lines.txt "${three}")
execute_process(COMMAND ${PYTHON} -c [=[
import json, sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
objs = [json.loads(l) for l in lines]
assert len(objs) == 4, len(objs)
for o in objs[:3]:
    assert list(o) == ["seed", "stage", "result", "waves", "left", "hp", "frames", "gameTime", "digest", "mode"], list(o)
    assert o["mode"] == "stage", o["mode"]
    assert len(o["left"]) == 2 and len(o["hp"]) == 2 and len(o["digest"]) == 16
assert [o["seed"] for o in objs[:3]] == [1, 2, 3]
assert objs[3]["battles"] == 3 and objs[3]["battlesPerSecond"] > 0
]=] ${WORK}/lines.txt RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "python3 json: ${err}\n${three}")
endif()

# The client: the battle line is the last line of standard output, the same in two processes.
foreach(n 1 2)
  execute_process(COMMAND ${CLIENT} --content ${CONTENT} --seed 1 RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT out MATCHES "\nbattle: stage=1 result=[A-Za-z]+ waves=[0-9]+/2 left=[0-9]+/[0-9]+ casts=[0-9]+/[0-9]+ hits=[0-9]+/[0-9]+ frames=[0-9]+ gameTime=[0-9.]+ wall=[0-9]+ seed=1 digest=[0-9a-f]+( [A-Za-z]+=[^ \n]+)*\n$")
    message(FATAL_ERROR "client exit ${code}, no battle line last:\n${out}")
  endif()
  string(REGEX MATCH "battle: [^\n]*\n$" client_${n} "${out}")
  string(REGEX REPLACE " wall=[0-9]+" "" client_${n} "${client_${n}}")
endforeach()
if(NOT client_1 STREQUAL client_2)
  message(FATAL_ERROR "two client processes differ:\n${client_1}${client_2}")
endif()
