# bench_boot walks the entry component's frame list and steps the procedure machine.
target_link_libraries(bench_boot PRIVATE boot)
