# What the tests of the main job share: a run of the client on the content, and its battle line.
#
# run_client(<out> args...) runs ${CLIENT} --content ${CONTENT} args... and sets <out> to its
# standard output; with CLIENT_MERGE_ERRORS set in the including test, to its output and errors
# merged in the order written (the scripts print, the client logs). A failing exit ends the test
# with everything the client wrote.
function(run_client out_var)
  if(CLIENT_MERGE_ERRORS)
    execute_process(COMMAND ${CLIENT} --content ${CONTENT} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out
                    ERROR_VARIABLE out)
    set(err "")
  else()
    execute_process(COMMAND ${CLIENT} --content ${CONTENT} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
  endif()
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "gameclient ${ARGN}: exit ${code}\nstdout: ${out}\nstderr: ${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# The first battle line of a run, without its wall time (the one part that differs between runs).
function(battle_line text out_var)
  if(NOT text MATCHES "(^|\n)(battle: [^\n]*)")
    message(FATAL_ERROR "no battle line in:\n${text}")
  endif()
  string(REGEX REPLACE " wall=[0-9]+" "" line "${CMAKE_MATCH_2}")
  set(${out_var} "${line}" PARENT_SCOPE)
endfunction()

# The digest of that battle line.
function(battle_digest text out_var)
  battle_line("${text}" line)
  if(NOT line MATCHES " digest=([0-9a-f]+)")
    message(FATAL_ERROR "no digest in the battle line: ${line}")
  endif()
  set(${out_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
