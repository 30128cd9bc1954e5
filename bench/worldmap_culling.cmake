# bench_worldmap_culling pans a map camera over one cull group of 20,000 objects.
target_link_libraries(bench_worldmap_culling PRIVATE worldmap_culling)
