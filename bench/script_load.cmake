# bench_script_load reads cached scripts through the script cache, which lives in script.
target_link_libraries(bench_script_load PRIVATE script)
