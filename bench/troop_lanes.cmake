# bench_troop_lanes: 80 troop-flow lanes of 15 walking enemy sprites, one frame's steps, against
# the same step over packed float arrays.
target_link_libraries(bench_troop_lanes PRIVATE modes_troopflow battle_flow battle_units script)
