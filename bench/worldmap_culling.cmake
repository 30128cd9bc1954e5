# bench_worldmap_culling pans a map camera over one cull group of 20,000 objects, and runs the grid
# render's emulated culling kernel over the world map's cells.
target_link_libraries(bench_worldmap_culling PRIVATE worldmap_culling worldmap_elementbase)
