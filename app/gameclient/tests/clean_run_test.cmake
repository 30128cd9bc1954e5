# Runs the main job (MODE empty) or one --mode of it on the demo content: a clean run exits 0,
# reaches its battle line and prints no error line (the engine's "[error]" and "[critical]"
# lines, on either stream), but for the few the demo provokes on purpose, listed below with their
# reason. The pool demo's objects are one, and one more after each pool clear.
cmake_policy(SET CMP0007 NEW)  # list entries may be empty (the main job's mode is "")
set(args --content ${CONTENT})
if(MODE)
  list(APPEND args --mode ${MODE})
endif()
execute_process(COMMAND ${CLIENT} ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(JOIN " " shown ${args})
if(NOT code EQUAL 0 OR NOT out MATCHES "\nbattle: [^\n]*digest=[0-9a-f]+")
  message(FATAL_ERROR "gameclient ${shown}: exit ${code}, no battle line\nstdout: ${out}\nstderr: ${err}")
endif()

# Error lines a demo run provokes on purpose, as "<mode>|<text the line holds>|<reason>"; a
# listed line must still appear, so that the list never outlives its reason.
set(expected "")
# The world-map load's first step writes its trace "BBBBBBBBB" at error level (no error meaning).
foreach(mapMode "" stage pvp boss town babel td troopflow)
  list(APPEND expected "${mapMode}|BBBBBBBBB|the world-map load's trace")
  # The GPU renders write their start-up traces at error level too.
  list(APPEND expected "${mapMode}|MapGridRender.Initialize|the grid render's trace")
  list(APPEND expected "${mapMode}|instanceCount:1536|the grid render's cell count")
  list(APPEND expected "${mapMode}|Initialize5|the road render's point count")
  # The map camera writes its start and its load wait's end at error level.
  list(APPEND expected "${mapMode}|等待大地图场景启动|the map camera's start")
  list(APPEND expected "${mapMode}|大地图场景启动|the map camera's load wait")
  # The wall-build step: the scene loader's traces and the wall building's state changes, which
  # it writes at error level.
  list(APPEND expected "${mapMode}|OnLoadSceneSuccess|the wall-build scene's load trace")
  list(APPEND expected "${mapMode}|OnUnLoadSceneSuccess|the wall-build scene's unload trace")
  list(APPEND expected "${mapMode}|OnUpLvCompleted>>>>id=101|the wall building's upgrade end")
  list(APPEND expected "${mapMode}|UpDataLv=>2|the wall building's level rise")
  # The map entry step: the bridge writes its entry and its main city's show at error level.
  list(APPEND expected "${mapMode}|++++++++++++++ComeInWorldMap|the map bridge's entry trace")
  list(APPEND expected "${mapMode}|++++++++++++++ShowMainCity|the map bridge's main-city trace")
  # Its main city shows on a scene without the camera rig, whose zoom levels the inner-city
  # hand-over reads: the city names the missing levels once.
  list(APPEND expected "${mapMode}|fewer than three zoom levels|the entry scene's main city without the camera rig")
endforeach()

# The main job's inner-city step (stage mode only): the placement controller writes its scan's
# radius and usable cells at error level.
foreach(mapMode "" stage)
  list(APPEND expected "${mapMode}|半径：|the inner city's cell scan")
endforeach()

string(REPLACE ";" "," text "${out}\n${err}")
string(REGEX MATCHALL "[^\n]*\\[(error|critical)\\][^\n]*" lines "${text}")
set(unexpected "")
foreach(line IN LISTS lines)
  set(listed FALSE)
  foreach(entry IN LISTS expected)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 mode)
    list(GET parts 1 needle)
    string(FIND "${line}" "${needle}" at)
    if(mode STREQUAL "${MODE}" AND NOT at EQUAL -1)
      set(listed TRUE)
    endif()
  endforeach()
  if(NOT listed)
    string(APPEND unexpected "${line}\n")
  endif()
endforeach()
if(unexpected)
  message(FATAL_ERROR "gameclient ${shown}: error lines of a clean run:\n${unexpected}")
endif()
foreach(entry IN LISTS expected)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 mode)
  list(GET parts 1 needle)
  string(FIND "${text}" "${needle}" at)
  if(mode STREQUAL "${MODE}" AND at EQUAL -1)
    message(FATAL_ERROR "gameclient ${shown}: the listed error line '${needle}' no longer appears")
  endif()
endforeach()

if(NOT out MATCHES "\npool: [0-9]+ pops, ([0-9]+) distinct objects \\(([0-9]+) made after a pool clear\\)")
  message(FATAL_ERROR "gameclient ${shown}: no pool line\nstdout: ${out}")
endif()
math(EXPR reused "${CMAKE_MATCH_1} - ${CMAKE_MATCH_2}")
if(NOT reused EQUAL 1)
  message(FATAL_ERROR "gameclient ${shown}: ${CMAKE_MATCH_1} pooled objects for ${CMAKE_MATCH_2} pool clears: "
                      "a parked object was not handed out again")
endif()

# The stage battle's loading screen (its frames after the battle's result): the demo stage's tip,
# the bar part way (between its first and second fills) when the show calls back, then the
# close's callback.
if(NOT err MATCHES "loading screen: shown tip=1\n.*loading screen: 场景加载完成\\.\\.\\.([0-9]+)%\n.*loading screen: closed\n")
  message(FATAL_ERROR "gameclient ${shown}: no loading screen lines in order\nstderr: ${err}")
endif()
if(CMAKE_MATCH_1 LESS 25 OR CMAKE_MATCH_1 GREATER 95)
  message(FATAL_ERROR "gameclient ${shown}: the loading bar at ${CMAKE_MATCH_1}% when the show called back")
endif()
