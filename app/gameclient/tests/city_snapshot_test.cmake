# `--snapshot-scene InnerCity`: the own city's grid from above, 16 pixels a grid unit, taken while
# the new building stands off the grid at (0, 12), read back by an independent decoder: the red
# ring of its footprint around its own cell, an unusable corner cell (-7, -12), a free usable cell
# (4, -8) and a cell of building 3 at (1, 3). The battle's digest stays as without the step.
include(${CMAKE_CURRENT_LIST_DIR}/client_run.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(file ${WORK}/city.png)
run_client(out --run-dir ${WORK}/run --snapshot ${file} --snapshot-scene InnerCity)
if(NOT out MATCHES "\ncity: \\(0,12\\) invalid, blocked by nothing\n")
  message(FATAL_ERROR "no off-grid drop line\n${out}")
endif()
if(NOT out MATCHES "\nsnapshot: ${file} 217x217\n")
  message(FATAL_ERROR "no inner-city snapshot line\n${out}")
endif()
battle_digest("${out}" digest)
if(NOT digest STREQUAL "d2d4f02059fb8e06")
  message(FATAL_ERROR "the city step moved the battle: ${digest}")
endif()
# Rows from the top: the top logic row (z 13) is the first. (125, 16) the ring, (120, 16) the
# pending building's own cell inside it, (8, 208) the corner, (184, 176) the free cell, (144, 88)
# building 3.
execute_process(COMMAND python3 ${PNG_PIXELS} ${file} 125,16 120,16 8,208 184,176 144,88
                RESULT_VARIABLE code OUTPUT_VARIABLE pixels)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the PNG does not decode: ${pixels}")
endif()
if(NOT pixels STREQUAL "217 217\n230 40 40 255\n240 200 40 255\n45 45 45 255\n90 140 90 255\n170 90 190 255\n")
  message(FATAL_ERROR "unexpected picture:\n${pixels}")
endif()
