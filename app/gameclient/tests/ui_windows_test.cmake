cmake_policy(SET CMP0054 NEW)
# The main job's demo windows before the battle: the script windows' entries as "[ui]" lines, the
# widgets their tables fill, the client's taps reaching the main window's pointer controls through
# the UI's input step (two clicks of the scale button, the long-press button's five repeats, one
# page on), the list window's grid filled by its table and its carousel settling after a drag, the
# start button's click reaching its script function, and (with --back-key) the list
# window closing itself on the back key. The back key leaves the battle as it was: both runs end
# on the same digest, with the battle's line last.

# Output and errors merged in the order written: the scripts print, the client logs.
set(CLIENT_MERGE_ERRORS TRUE)
include(${CMAKE_CURRENT_LIST_DIR}/client_run.cmake)

# Each text of the list in this order (other lines may come between).
function(expect_in_order out label)
  set(rest "${out}")
  foreach(line ${ARGN})
    string(FIND "${rest}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${label}: '${line}' missing or out of order\n${out}")
    endif()
    string(LENGTH "${line}" n)
    math(EXPR at "${at} + ${n}")
    string(SUBSTRING "${rest}" ${at} -1 rest)
  endforeach()
endfunction()

function(expect_count out label line count)
  string(REGEX MATCHALL "${line}" found "${out}")
  list(LENGTH found n)
  if(NOT n EQUAL count)
    message(FATAL_ERROR "${label}: '${line}' ${n} times, not ${count}\n${out}")
  endif()
endfunction()

run_client(plain)
expect_in_order("${plain}" "main job"
  # The first opening: bound at creation, then the window base's start step.
  "[ui] DemoMainWindow.Awake(DemoMainWindow(Clone))" "[ui] DemoMainWindow.OnEnable()"
  "[ui] DemoMainWindow.OnOpen(1200)" "[ui] DemoMainWindow.OnActive()" "[ui] DemoMainWindow.Start()"
  "ui: DemoMainWindow shows [Demo Kingdom|gold 1200]"
  "[ui] DemoListWindow.Awake(DemoListWindow(Clone))" "[ui] DemoMainWindow.OnDisable()"
  "[ui] DemoListWindow.OnOpen(3, list)"
  # The grid's first show: three lines of three in view, each cell filled with its 1-based index.
  "[ui] cell 1" "[ui] cell 2" "[ui] cell 3" "[ui] cell 4" "[ui] cell 5" "[ui] cell 6" "[ui] cell 7"
  "[ui] cell 8" "[ui] cell 9" "[ui] DemoListWindow.OnActive()"
  "ui: DemoListWindow shows [list|3 rows]"
  # A finger drags the list's 100 entries up through the event system; it rests where released.
  "[ui] list shown 1..14 of 100"
  # Then one drags the carousel 260 to the left: it glides to the second card.
  "[ui] carousel select 2"
  # The script closes the list: the main window below is shown again, then takes the focus back.
  "[ui] DemoMainWindow.OnEnable()" "[ui] DemoListWindow.OnClose()" "[ui] DemoMainWindow.OnActive()"
  # A tap, then a drag out of the scale button and back in: a click each (the listener's release
  # rule); a 1.55 s hold: repeats from 1 s every 0.1 s, nothing on release; a drag of 240 to the
  # left over the paged view: page 1.
  "ui: taps on DemoMainWindow for 96 frames" "[ui] click btn_scale" "[ui] click btn_scale"
  "[ui] long press 1" "[ui] long press 2" "[ui] long press 3" "[ui] long press 4" "[ui] long press 5"
  "[ui] page 1"
  "ui: click DemoMainWindow/btn_start" "[ui] DemoMainWindow.OnStartClick(btn_start, 1, stage)"
  "[ui] DemoMainWindow.OnDeactive()"
  "current=BattleWindow back=[] kept=[DemoTipWindow]"
  "formation: 4x5, 3 open seats, units in slots 2")
# The main window's model view: the demo unit comes a frame after the opening; the view is parked
# once the demo windows are done, before the battle.
expect_in_order("${plain}" "model view"
  "[ui] DemoMainWindow.OnOpen(1200)" "[ui] model view RT_DemoUnit shows DemoBadge(Clone)"
  "[ui] DemoMainWindow.OnStartClick(btn_start, 1, stage)" "[ui] model view parked" "formation: 4x5")
expect_count("${plain}" "main job" "\\[ui\\] model view RT_" 1)
expect_count("${plain}" "main job" "DemoListWindow\\.OnQuit" 0)
expect_count("${plain}" "main job" "DemoMainWindow\\.OnStartClick" 1)
expect_count("${plain}" "main job" "\\[error\\] ui:" 0)
# Only the cells in view are made, each filled once; one settled selection.
expect_count("${plain}" "main job" "\\[ui\\] cell " 9)
expect_count("${plain}" "main job" "\\[ui\\] carousel select " 1)
# Each line once: no click from the hold or the page drag, no repeat after the release.
expect_count("${plain}" "main job" "\\[ui\\] click " 2)
expect_count("${plain}" "main job" "\\[ui\\] long press " 5)
expect_count("${plain}" "main job" "\\[ui\\] page " 1)
# The formation's and the battle's own touches still reach the game after the taps.
expect_in_order("${plain}" "main job" "[ui] page 1" "[formation] DragEnd()")
if(NOT plain MATCHES "\nbattle: [^\n]*result=End(Win|Fail) [^\n]* mode=stage\n$")
  message(FATAL_ERROR "main job: the battle's result line is not the last\n${plain}")
endif()

run_client(keyed --back-key 10)
expect_in_order("${keyed}" "--back-key 10"
  "current=DemoListWindow back=[DemoListWindow]" "ui: back key in frame 10"
  "[ui] DemoListWindow.OnOpen(3, list)" "[ui] DemoListWindow.OnQuit()" "[ui] DemoListWindow.OnClose()"
  "windows: open=[DemoMainWindow,DemoTipWindow] sub=[DemoTabWindow] current=DemoTipWindow back=[] kept=[]"
  "[ui] DemoMainWindow.OnStartClick(btn_start, 1, stage)"
  "current=BattleWindow back=[] kept=[DemoTipWindow]")
expect_count("${keyed}" "--back-key 10" "DemoListWindow\\.OnQuit" 1)
# The back key closes the list window before its carousel is dragged.
expect_count("${keyed}" "--back-key 10" "\\[ui\\] carousel select " 0)
expect_in_order("${keyed}" "--back-key 10" "[ui] long press 5" "[ui] page 1"
  "[ui] DemoMainWindow.OnStartClick(btn_start, 1, stage)")

battle_digest("${plain}" plain_digest)
battle_digest("${keyed}" keyed_digest)
if(NOT plain_digest OR NOT plain_digest STREQUAL keyed_digest)
  message(FATAL_ERROR "the back key moved the battle: '${plain_digest}' and '${keyed_digest}'")
endif()
