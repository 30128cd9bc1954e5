# Runs the demo battle: the units and machines its buffs make print a line when completed and
# when gone, the general it revives prints one when it stands again, the battle is still won,
# and the result line counts what was made.
execute_process(COMMAND ${CLIENT} --content ${CONTENT} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "result=EndWin")
  message(FATAL_ERROR "gameclient: exit ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
foreach(kind clone copy summon machine)
  if(NOT out MATCHES "\nmade ${kind} [0-9]+\n" OR NOT out MATCHES "\nended ${kind} [0-9]+\n")
    message(FATAL_ERROR "no made and ended ${kind} line\nstdout: ${out}")
  endif()
endforeach()
# A general felled by the thief's dart comes back through a comrade's revive buff: its line
# names the general's model.
if(NOT out MATCHES "\nmade revive 1001\n")
  message(FATAL_ERROR "no made revive line for the felled general\nstdout: ${out}")
endif()
string(REGEX MATCHALL "\nmade [a-z]+ [0-9]+" lines "${out}")
list(LENGTH lines count)
if(NOT out MATCHES " made=${count}( |\n|$)")
  message(FATAL_ERROR "the result line does not count ${count} made\nstdout: ${out}")
endif()
