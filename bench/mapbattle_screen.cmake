# bench_mapbattle_screen times a room's skill queue: 200 contexts a tick (waits counting down,
# chains run in the tick, sounds gathered and drawn) against a plain walk of the same list.
target_link_libraries(bench_mapbattle_screen PRIVATE worldmap_battle)
