cmake_policy(SET CMP0054 NEW)
# Runs the client on the demo scripts and checks every line the entry script prints, once each;
# then on broken copies of the entry script: an error in the entry, in a message listener or in
# the update table ends the run with exit code 1.
# Each run in a fresh working folder (the script cache itself lives under the build and is checked
# against the resource list's digests).
file(REMOVE_RECURSE ${WORK}/demo)
file(MAKE_DIRECTORY ${WORK}/demo)
execute_process(COMMAND ${CLIENT} --content ${CONTENT} --frames 60 WORKING_DIRECTORY ${WORK}/demo
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
foreach(line "[entry] loaded" "[entry] TableLoadFinished" "[entry] hero rows: [1-9][0-9]*" "[entry] timer fired"
             "[entry] rapidjson ok" "[entry] pb ok" "[entry] LuaUpdate 10 frames" "[client] DemoPing reached C[+][+]"
             "[entry] Network.Receive demo {}"
             "script message: TableLoadFinished")
  string(REPLACE "[entry]" "\\[entry\\]" pattern "${line}")
  string(REPLACE "[client]" "\\[client\\]" pattern "${pattern}")
  string(REGEX MATCHALL "${pattern}\n" found "${out}\n${err}")
  list(LENGTH found n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "'${line}' printed ${n} times\nstdout: ${out}\nstderr: ${err}")
  endif()
endforeach()

# Broken copies: the built asset root (tables, scripts) with the entry changed.
file(READ ${BUILT}/Assets/Art/Lua/Common/entry.lua.txt entry_text)
foreach(case entry message update)
  set(root ${WORK}/${case})
  file(REMOVE_RECURSE ${root})
  file(COPY ${BUILT}/Assets DESTINATION ${root})
  if(case STREQUAL "entry")
    set(broken "${entry_text}\nerror('entry broke')\n")
  elseif(case STREQUAL "message")
    set(broken "${entry_text}\nMessageManager.AddListener('TableLoadFinished', function() error('message broke') end)\n")
  else()
    set(broken "${entry_text}\nfunction LuaUpdate:Update(dt) error('update broke') end\n")
  endif()
  file(WRITE ${root}/Assets/Art/Lua/Common/entry.lua.txt "${broken}")
  file(WRITE ${root}/settings.ini "assets.root=${root}\n")
  set(ENV{RW_SETTINGS} ${root}/settings.ini)
  execute_process(COMMAND ${CLIENT} --content ${CONTENT} --frames 20 WORKING_DIRECTORY ${root}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 1 OR NOT err MATCHES "${case} broke" OR out MATCHES "ran [0-9]+ frames")
    message(FATAL_ERROR "${case}: exit ${code}\nstdout: ${out}\nstderr: ${err}")
  endif()
endforeach()
