# replay-info reads the script's golden file and writes it again; its lines equal what the
# independent script decodes of the written file; --dump adds the text dump; a bad file exits 1.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CLIENT} replay-info ${DATA}/golden.rep --write ${WORK}/ours.rep
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "replay-info: exit ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
execute_process(COMMAND python3 ${DATA}/replay_golden.py info ${WORK}/ours.rep
                RESULT_VARIABLE pycode OUTPUT_VARIABLE expected ERROR_VARIABLE pyerr)
if(NOT pycode EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "replay-info printed:\n${out}\nthe script decodes:\n${expected}${pyerr}")
endif()
execute_process(COMMAND ${CLIENT} replay-info ${WORK}/ours.rep --dump
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "ReplayData Version=v3\\[1.0.7\\]\n" OR NOT out MATCHES "ReplayData End\n")
  message(FATAL_ERROR "replay-info --dump: exit ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
file(READ ${DATA}/golden_raw.bin raw HEX)
string(SUBSTRING "${raw}" 0 200 cut)
file(WRITE ${WORK}/cut.hex "${cut}")
execute_process(COMMAND python3 -c "import sys;open(sys.argv[2],'wb').write(bytes.fromhex(open(sys.argv[1]).read()))"
                        ${WORK}/cut.hex ${WORK}/cut.rep)
execute_process(COMMAND ${CLIENT} replay-info ${WORK}/cut.rep
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0 OR NOT err MATCHES "cut.rep: [^\n]*offset [0-9]+")
  message(FATAL_ERROR "a cut file: exit ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
