# bench_worldmap_areas merges 500 slot squares beside the clipping library alone on the same
# paths, and builds the band of a 1000-point ring beside filling the same vertex arrays directly.
target_link_libraries(bench_worldmap_areas PRIVATE worldmap_map PkgConfig::POLYCLIPPING)
