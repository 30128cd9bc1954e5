# bench_mapbattle_units times a frame of 20 rooms of 150 moving units catching up 4 frames and 300
# marches against as many plain virtual calls, and the sorting registry's sort of 1,000 units
# against one std::sort of them.
target_link_libraries(bench_mapbattle_units PRIVATE worldmap_battle)
