# The fog's lines after the battle's frames (the battle's digest as without the fog), and
# `--snapshot-scene WorldMap`: the map from above, one pixel per 4 world units, read back by an
# independent decoder: fogged cells, a revealed area with the disabled square fogged again inside.
include(${CMAKE_CURRENT_LIST_DIR}/client_run.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(file ${WORK}/map.png)
run_client(out --run-dir ${WORK}/run --snapshot ${file} --snapshot-scene WorldMap)
if(NOT out MATCHES "fog: pass 1, revealers 4, containers 14, revealed 5.4% fog, 8.0% vision, tiles shown 0\n")
  message(FATAL_ERROR "no fog line\n${out}")
endif()
if(NOT out MATCHES "\nsnapshot: ${file} 160x256\n")
  message(FATAL_ERROR "no world-map snapshot line\n${out}")
endif()
battle_digest("${out}" digest)
if(NOT digest STREQUAL "1495fb9d96a9ad3f")
  message(FATAL_ERROR "the fog step moved the battle: ${digest}")
endif()
# (2, 2) fogged; (60, 75) inside the first area's vision (x 200..400, z 220..380 world units);
# (75, 75) inside the disabled square round (300, 300).
execute_process(COMMAND python3 ${PNG_PIXELS} ${file} 2,2 60,75 75,75 RESULT_VARIABLE code OUTPUT_VARIABLE pixels)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the PNG does not decode: ${pixels}")
endif()
if(NOT pixels STREQUAL "160 256\n40 40 56 255\n208 208 216 255\n40 40 56 255\n")
  message(FATAL_ERROR "unexpected picture:\n${pixels}")
endif()
