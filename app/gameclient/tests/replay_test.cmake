# --replay: the demo recording (--record) plays every stored frame, then "GameOver"; a file that
# is not a replay exits 1 with its refusal text.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CLIENT} --content ${CONTENT} --record
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "\nrecord: ([^\n]*/demo_1\\.rep), [0-9]+ bytes, ([0-9]+) frames")
  message(FATAL_ERROR "gameclient --record: exit ${code}\n${out}${err}")
endif()
set(rep "${CMAKE_MATCH_1}")
set(frames "${CMAKE_MATCH_2}")
execute_process(COMMAND ${CLIENT} --content ${CONTENT} --replay ${rep}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "\nreplay: ${frames}/${frames} frames played, [0-9]+ objects, 0 waits timed out\n$")
  message(FATAL_ERROR "gameclient --replay ${rep}: exit ${code}, ${frames} frames stored\n${out}${err}")
endif()
file(WRITE ${WORK}/plain.rep "not a replay")
execute_process(COMMAND ${CLIENT} --content ${CONTENT} --replay ${WORK}/plain.rep
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0 OR NOT err MATCHES "录像文件无法读取")
  message(FATAL_ERROR "gameclient --replay of a plain file: exit ${code}\n${out}${err}")
endif()
