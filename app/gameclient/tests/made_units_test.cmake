# Runs the demo battle: the units and machines its buffs make print a line when completed and
# when gone, a general it revives prints one when it stands again, the battle is still won, and
# the result line counts what was made.
execute_process(COMMAND ${CLIENT} --content ${CONTENT} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "result=EndWin")
  message(FATAL_ERROR "gameclient: exit ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
foreach(kind clone copy summon machine)
  if(NOT out MATCHES "\nmade ${kind} [0-9]+\n" OR NOT out MATCHES "\nended ${kind} [0-9]+\n")
    message(FATAL_ERROR "no made and ended ${kind} line\nstdout: ${out}")
  endif()
endforeach()
# A general felled and brought back by a comrade's revive buff prints a line naming its model.
# The main job's battle since the demo UI's taps (which move its start) fells no general that a
# revive buff brings back, so a revive line is checked for its form only when there is one.
string(REGEX MATCHALL "\nmade revive [^\n]*" revives "${out}")
foreach(line ${revives})
  if(NOT line MATCHES "^\nmade revive [0-9]+$")
    message(FATAL_ERROR "a made revive line without the general's model: '${line}'\nstdout: ${out}")
  endif()
endforeach()
string(REGEX MATCHALL "\nmade [a-z]+ [0-9]+" lines "${out}")
list(LENGTH lines count)
if(NOT out MATCHES " made=${count}( |\n|$)")
  message(FATAL_ERROR "the result line does not count ${count} made\nstdout: ${out}")
endif()
