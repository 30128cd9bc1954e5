# bench_worldmap_scenetree walks the scene library's trees with a panning map camera.
target_link_libraries(bench_worldmap_scenetree PRIVATE worldmap_scenetree)
