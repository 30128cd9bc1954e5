# The demo tower defence recorded (both heroes and enemies taken from the pool, the restart from
# its sync text after wave 2 inside the one recording), then played back: the playback trace's
# summary line equals the live one and the verdict is "traces agree" (exit 0). Seed 2 loses the
# battle and hands pooled arrows over again, each with a single position key.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(seed 1 2)
execute_process(COMMAND ${CLIENT} --content ${CONTENT} --mode td --seed ${seed} --record --run-dir ${WORK}/run${seed}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "\ntd resumed: [^\n]*\n[^$]*\nrecord: ([^\n]*/demo_1\\.rep), [^\n]*\n(trace: [^\n]*)\n$")
  message(FATAL_ERROR "gameclient --mode td --seed ${seed} --record: exit ${code}\n${out}${err}")
endif()
set(rep "${CMAKE_MATCH_1}")
set(live "${CMAKE_MATCH_2}")
execute_process(COMMAND ${CLIENT} --content ${CONTENT} --replay-check ${rep} --run-dir ${WORK}/run${seed}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT out MATCHES "\n(trace: [^\n]*)\n([^\n]*)\n$")
  message(FATAL_ERROR "gameclient --replay-check ${rep}: exit ${code}\n${out}${err}")
endif()
set(played "${CMAKE_MATCH_1}")
set(verdict "${CMAKE_MATCH_2}")
# The points the heroes stand on are made again from the point template, not looked for by name.
if(err MATCHES "Fail Cache=[0-9]+,0,tower\\(Clone\\)")
  message(FATAL_ERROR "seed ${seed}: the playback did not make the tower points:\n${err}")
endif()
if("${out}${err}" MATCHES "BadEvent=[^\n]*")
  message(FATAL_ERROR "seed ${seed}: the playback dropped an event: ${CMAKE_MATCH_0}")
endif()
if(NOT verdict STREQUAL "traces agree" OR NOT code EQUAL 0 OR NOT played STREQUAL live)
  message(FATAL_ERROR "seed ${seed}: the playback does not bring the tower defence back (exit ${code}):\n${live}\n${played}\n${verdict}")
endif()
endforeach()
