# --snapshot leaves the run as it was: the same battle digest as a run without it, one more line
# ("snapshot: FILE 1080x1920", just before the battle's lines), and a PNG of the screen's size that
# an independent decoder reads, with the main camera's clear colour where no UI covers it.
include(${CMAKE_CURRENT_LIST_DIR}/client_run.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
run_client(plain --run-dir ${WORK}/plain)
set(file ${WORK}/frame.png)
run_client(snap --run-dir ${WORK}/snap --snapshot ${file} --snapshot-frame 30)
battle_digest("${plain}" plainDigest)
battle_digest("${snap}" snapDigest)
if(NOT plainDigest STREQUAL snapDigest)
  message(FATAL_ERROR "the snapshot changed the run: ${plainDigest} without, ${snapDigest} with")
endif()
if(plain MATCHES "snapshot:")
  message(FATAL_ERROR "a snapshot line without --snapshot\n${plain}")
endif()
if(NOT snap MATCHES "\nsnapshot: ${file} 1080x1920\n([^\n]*\n)*battle: ")
  message(FATAL_ERROR "no snapshot line before the battle's lines\n${snap}")
endif()

execute_process(COMMAND python3 ${PNG_PIXELS} ${file} 5,5 1074,1914 RESULT_VARIABLE code OUTPUT_VARIABLE pixels)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the PNG does not decode: ${pixels}")
endif()
# The main camera's default background (0.192, 0.302, 0.475), opaque on the screen.
if(NOT pixels STREQUAL "1080 1920\n49 77 121 255\n49 77 121 255\n")
  message(FATAL_ERROR "unexpected picture:\n${pixels}")
endif()
