# Runs gameclient --script on the scripts and checks exit codes and where each text went.
execute_process(COMMAND ${CLIENT} --content ${CONTENT} --no-tables --frames 2 --script ${SCRIPTS}/prints.lua
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "script says {\"ok\":true}")
  message(FATAL_ERROR "prints.lua: exit ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
execute_process(COMMAND ${CLIENT} --content ${CONTENT} --no-tables --frames 2 --script ${SCRIPTS}/raises.lua
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 1 OR NOT err MATCHES "raises.lua:2: script gave up" OR NOT err MATCHES "traceback"
   OR out MATCHES "ran [0-9]+ frames" OR err MATCHES "ran [0-9]+ frames")
  message(FATAL_ERROR "raises.lua: exit ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
execute_process(COMMAND ${CLIENT} --content ${CONTENT} --no-tables --frames 2 --script ${SCRIPTS}/heartbeat.lua
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "heartbeats ask: true true")
  message(FATAL_ERROR "heartbeat.lua: exit ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
execute_process(COMMAND ${CLIENT} --content ${CONTENT} --no-tables --frames 2 --script ${SCRIPTS}/pool_clear.lua
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "pool clear: 2 collections, heap collected")
  message(FATAL_ERROR "pool_clear.lua: exit ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
