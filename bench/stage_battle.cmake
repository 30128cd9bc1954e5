# bench_stage_battle: the demo stage battle from a fresh state against an empty player loop of as
# many frames.
target_link_libraries(bench_stage_battle PRIVATE battle_run)
