# The fog's lines after the battle's frames (the battle's digest as without the fog), and
# `--snapshot-scene WorldMap`: the map from above, one pixel per 4 world units, read back by an
# independent decoder: fogged cells, a scripted slot vision, an area vision at the map's edge and
# one under the vision table's disabled area, the tiles' dots and the map camera's outline.
include(${CMAKE_CURRENT_LIST_DIR}/client_run.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(file ${WORK}/map.png)
run_client(out --run-dir ${WORK}/run --snapshot ${file} --snapshot-scene WorldMap)
if(NOT out MATCHES "fog: pass 1, revealers 6, containers 15, revealed 3.6% fog, 3.6% vision, tiles shown 30\n")
  message(FATAL_ERROR "no fog line\n${out}")
endif()
if(NOT out MATCHES "\nsnapshot: ${file} 160x240\n")
  message(FATAL_ERROR "no world-map snapshot line\n${out}")
endif()
battle_digest("${out}" digest)
if(NOT digest STREQUAL "d2d4f02059fb8e06")
  message(FATAL_ERROR "the fog step moved the battle: ${digest}")
endif()
# (2, 2) fogged; (25, 30) inside slot 1's vision (x 40..160, z 60..180 world units); (150, 160)
# inside the second area's vision, cut at the map's edge (x 580..640, z 520..760); (75, 75) inside
# the first area's vision (x 200..400, z 220..380) but under the disabled area (x 155..485,
# z 235..725); (16, 48) the filled dot of the shown tile at (64, 192); (16, 208) the empty middle of
# the ring of the tile at (64, 832), beyond the map camera's view; (80, 170) the far edge of that
# view's outline.
execute_process(COMMAND python3 ${PNG_PIXELS} ${file} 2,2 25,30 150,160 75,75 16,48 16,208 80,170
                RESULT_VARIABLE code OUTPUT_VARIABLE pixels)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the PNG does not decode: ${pixels}")
endif()
if(NOT pixels STREQUAL "160 240\n40 40 56 255\n208 208 216 255\n208 208 216 255\n40 40 56 255\n190 70 220 255\n40 40 56 255\n255 220 0 255\n")
  message(FATAL_ERROR "unexpected picture:\n${pixels}")
endif()
