# bench_worldmap_roads sets the zoom interval of 100 roads of 100 road points and moves 500
# following march lines a frame, each beside its plain transform loop.
target_link_libraries(bench_worldmap_roads PRIVATE worldmap_map)
