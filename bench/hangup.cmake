# bench_hangup: a minute of the demo idle battle against an empty player loop of as many frames.
target_link_libraries(bench_hangup PRIVATE battle_run)
