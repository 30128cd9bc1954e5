cmake_policy(SET CMP0054 NEW)
# The main window's text panel before the battle: the client's click on the chat label's link
# reaches the label's link event with its address, the atlas number reports its pictures (a
# hundred-millions value: one decimal digit pair and the unit picture), and the marquee, loaded on
# the first announcement, scrolls it; the battle's line stays last.

set(CLIENT_MERGE_ERRORS TRUE)
include(${CMAKE_CURRENT_LIST_DIR}/client_run.cmake)
run_client(out)

set(rest "${out}")
foreach(line
    "ui: DemoMainWindow shows [Demo Kingdom|gold 1200]"
    "[ui] link guild/7"
    "[ui] number 123456789 → battle_fontnum_1 battle_fontnum_dian battle_fontnum_2 battle_fontnum_3 battle_fontnum_yi"
    "[ui] marquee The demo kingdom opens its gates"
    "formation: 4x5")
  string(FIND "${rest}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "main job: '${line}' missing or out of order\n${out}")
  endif()
  string(LENGTH "${line}" n)
  math(EXPR at "${at} + ${n}")
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()

foreach(once "\\[ui\\] link " "\\[ui\\] number " "\\[ui\\] marquee ")
  string(REGEX MATCHALL "${once}" found "${out}")
  list(LENGTH found n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "main job: '${once}' ${n} times, not once\n${out}")
  endif()
endforeach()
if(out MATCHES "MarqueeWindow: the template")
  message(FATAL_ERROR "main job: the marquee's template did not load\n${out}")
endif()
if(NOT out MATCHES "\nbattle: [^\n]*result=End(Win|Fail) [^\n]* mode=stage\n$")
  message(FATAL_ERROR "main job: the battle's result line is not the last\n${out}")
endif()
