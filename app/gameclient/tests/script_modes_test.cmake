# --script in every mode of the client: the probe that reaches a class of every library runs once
# the mode's scene stands, and the run ends well (the hero hall's and the test run's scripts print
# to standard error, the others' to standard output; the action mode's and the map battle's runs
# take it in their own tests, beside their servers). A frame limit that ends the troop flow before its scene stands
# ends the run with its line and exit 0; one after it leaves the siege's scene behind for none of
# the steps that follow.
foreach(mode stage troopflow hangup herohall cutvx testrun)
  execute_process(COMMAND ${CLIENT} --content ${CONTENT} --mode ${mode} --script ${PROBE}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0 OR NOT "${out}${err}" MATCHES "reach: [0-9]+ libraries, and a component added by name")
    message(FATAL_ERROR "--mode ${mode} --script: exit ${code}\nstdout: ${out}\nstderr: ${err}")
  endif()
endforeach()
execute_process(COMMAND ${CLIENT} --content ${CONTENT} --mode troopflow --frames 5 --script ${PROBE}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0
   OR NOT out MATCHES "\ntroopflow: ended after 5 frames, before its set-up was done\; the script did not run\n"
   OR out MATCHES "reach: " OR NOT out MATCHES "\nbattle: [^\n]* frames=5 ")
  message(FATAL_ERROR "--mode troopflow --frames 5: exit ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
execute_process(COMMAND ${CLIENT} --content ${CONTENT} --mode troopflow --frames 300
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR out MATCHES "wall: failed" OR NOT out MATCHES "wall 101: level 2")
  message(FATAL_ERROR "--mode troopflow --frames 300: exit ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
