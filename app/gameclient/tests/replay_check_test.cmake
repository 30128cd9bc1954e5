# --record writes the live trace beside the replay and prints its summary line; --replay-check
# plays the file, prints the playback trace's summary line and its verdict: for the demo battle
# "traces agree" (exit 0, the two summary lines equal); against a trace that differs, the first
# difference (exit 1). Every kept key is sampled on both sides. A replay without its trace file
# exits 1 and names the file.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CLIENT} --content ${CONTENT} --record --run-dir ${WORK}/run
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "\nrecord: ([^\n]*/demo_1\\.rep), [^\n]*\n(trace: result (win|fail|open), own [0-9]+, enemy [0-9]+, messages [0-9]+, poses ([0-9]+), digest [0-9a-f]+)\n$")
  message(FATAL_ERROR "gameclient --record: exit ${code}\n${out}${err}")
endif()
set(rep "${CMAKE_MATCH_1}")
set(live "${CMAKE_MATCH_2}")
set(poses "${CMAKE_MATCH_4}")
if(NOT EXISTS "${rep}.trace")
  message(FATAL_ERROR "no live trace beside ${rep}")
endif()
if(NOT live MATCHES "^trace: result win, own 2, enemy 0, ")
  message(FATAL_ERROR "the live trace does not end as the demo battle does (left=2/0): ${live}")
endif()
execute_process(COMMAND ${CLIENT} --content ${CONTENT} --replay-check ${rep} --run-dir ${WORK}/run
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT out MATCHES "\n(trace: [^\n]*, poses ([0-9]+), digest [0-9a-f]+)\n(traces agree|traces differ at frame [0-9]+, entry [0-9]+: live [^\n]*, replay [^\n]*)\n$")
  message(FATAL_ERROR "gameclient --replay-check ${rep}: exit ${code}\n${out}${err}")
endif()
set(played "${CMAKE_MATCH_1}")
set(played_poses "${CMAKE_MATCH_2}")
set(verdict "${CMAKE_MATCH_3}")
if(NOT played_poses EQUAL poses)
  message(FATAL_ERROR "the playback sampled ${played_poses} keys of ${poses}:\n${live}\n${played}")
endif()
# The playback ends as the live battle did, with as many script messages of the recorded kinds.
string(REGEX MATCH "^trace: result [a-z]+, own [0-9]+, enemy [0-9]+, messages [0-9]+" live_end "${live}")
string(REGEX MATCH "^trace: result [a-z]+, own [0-9]+, enemy [0-9]+, messages [0-9]+" played_end "${played}")
if(NOT live_end STREQUAL played_end OR verdict MATCHES " (message|end) ")
  message(FATAL_ERROR "the playback's messages or end differ:\n${live}\n${played}\n${verdict}")
endif()
# The demo battle comes back exactly: every message, every pose at its key, the end.
if(NOT verdict STREQUAL "traces agree" OR NOT code EQUAL 0 OR NOT played STREQUAL live)
  message(FATAL_ERROR "the playback does not bring the demo battle back (exit ${code}):\n${live}\n${played}\n${verdict}")
endif()
# Every recorded event has the form its kind is played from: the playback drops none.
if("${out}${err}" MATCHES "BadEvent=[^\n]*")
  message(FATAL_ERROR "the playback dropped an event: ${CMAKE_MATCH_0}")
endif()
# A trace that differs names the first difference and exits 1.
file(READ "${rep}.trace" trace)
string(REGEX REPLACE "pose ([0-9]+) p ([-0-9]+)," "pose \\1 p 9999," changed "${trace}")
file(WRITE "${WORK}/changed.rep.trace" "${changed}")
file(COPY_FILE "${rep}" "${WORK}/changed.rep")
execute_process(COMMAND ${CLIENT} --content ${CONTENT} --replay-check ${WORK}/changed.rep --run-dir ${WORK}/run
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0 OR NOT out MATCHES "\ntraces differ at frame [0-9]+, entry [0-9]+: live [0-9]+ pose [0-9]+ p 9999,[^\n]*, replay [0-9]+ pose [0-9]+ p [^\n]*\n$")
  message(FATAL_ERROR "--replay-check against a changed trace: exit ${code}\n${out}${err}")
endif()
file(COPY_FILE "${rep}" "${WORK}/alone.rep")
execute_process(COMMAND ${CLIENT} --content ${CONTENT} --replay-check ${WORK}/alone.rep --run-dir ${WORK}/run
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0 OR NOT err MATCHES "replay-check: cannot read [^\n]*alone\\.rep\\.trace")
  message(FATAL_ERROR "--replay-check without its trace: exit ${code}\n${out}${err}")
endif()
