# bench_stage_waves: a stage wave of 225 enemies from a warm and a cold model pool against an
# instantiated model per enemy, and the frame-spread wave's longest frame.
target_link_libraries(bench_stage_waves PRIVATE battle_flow script)
