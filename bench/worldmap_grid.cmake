# bench_worldmap_grid runs the terrain tiles' cell fills and the ground grid of a whole default map.
target_link_libraries(bench_worldmap_grid PRIVATE worldmap_things)
