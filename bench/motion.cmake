# bench_motion steps units under pulls and pushes, each with its straight-walk ray test.
target_link_libraries(bench_motion PRIVATE battle_buffs)
