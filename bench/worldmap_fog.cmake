# bench_worldmap_fog runs the fog's buffer pass and its matrix hand-over.
target_link_libraries(bench_worldmap_fog PRIVATE worldmap_fog)
