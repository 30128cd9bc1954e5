# bench_mapbattle_render times a frame of 2,000 unit renders (10 % gliding and turning) through the
# render registry against the same renders all at rest.
target_link_libraries(bench_mapbattle_render PRIVATE worldmap_battle)
